#include "drawing/core/model/texto_desenho.h"

#include <QStringList>

#include <cmath>

#include "common/lesson/lesson_numbers.h"
#include "common/util/text_routines.h"
#include "common/util/util_texto.h"
#include "drawing/core/model/numeros.h"

namespace tavelo::drawing {
namespace {

const QString kA = QStringLiteral("<A>");
const QString kM = QStringLiteral("<M>");
const QString kD = QStringLiteral("<D>");
const QString kDS = QStringLiteral("<DS>");
const QString kO = QStringLiteral("<O>");
const QString kOB = QStringLiteral("<OB>");
const QString kCR = QStringLiteral("<CR>");
const QString kC = QStringLiteral("<C>");
// Closes each colour-button picture, written after the stamps: readers that
// know only the stamps stop at the last "<CR>" and never see them.
const QString kIC = QStringLiteral("<IC>");

// A text value without any tag: removing one tag can join the halves of
// another ("<<O>O>"), so removal repeats until none is left.
QString semMarcas(QString valor) {
  static const QString marcas[] = {kDS, kOB, kCR, kA, kM, kD, kO, kC};
  for (bool mudou = true; mudou;) {
    mudou = false;
    for (const QString& m : marcas) {
      if (valor.contains(m)) {
        valor.remove(m);
        mudou = true;
      }
    }
  }
  return valor;
}

// Piece i (from 1) of the text cut at every occurrence of the tag.
QString pedaco(const QStringList& pedacos, int i) {
  return i >= 1 && i <= pedacos.size() ? pedacos[i - 1] : QString();
}

QString numero(qint64 v) { return QString::number(v); }

// A file name of the stamps or pictures, which also may not hold the pictures' tag.
QString semMarcasArquivo(const QString& arquivo) {
  QString a = semMarcas(arquivo);
  while (a.contains(kIC)) a = semMarcas(a.remove(kIC));
  return a;
}

bool verdade(const QString& t) {
  const QString s = t.trimmed();
  if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  return numeroDesenho(s) != 0;
}

}  // namespace

double numeroDesenho(const QString& texto) {
  QString t = texto;
  const qsizetype virgula = t.indexOf(QLatin1Char(','));
  const qsizetype ponto = t.indexOf(QLatin1Char('.'));
  if (virgula >= 0 && (ponto < 0 || virgula < ponto)) t[virgula] = QLatin1Char('.');
  const double v = leadingNumber(t);
  return std::isfinite(v) ? v : 0;
}

QString Monta_Texto_Desenho(const Desenho& d) {
  const CabecalhoDesenho& c = d.cabecalho;
  QString t = QStringLiteral("2") + kA + QStringLiteral("1") + kM;
  t += numero(c.FI_Cod) + kD + semMarcas(c.SO_Cod) + kD + numero(c.CR_Rgb) + kD + semMarcas(c.FI_NomeArq) +
       kD + semMarcas(c.SO_NomeArq) + kD + semMarcas(c.DS_Texto) + kDS;
  for (int i = 1; i <= limite(d.Objetos); ++i) {
    const ObjetoAula& o = d.Objetos[i];
    const QString valores[16] = {
        numero(o.CR_Cod),
        numero(o.FI_Cod),
        numero(o.SO_Cod),
        numero(o.CR_Rgb),
        semMarcas(o.OB_Detalhe),
        semMarcas(o.FI_NomeArq),
        o.OB_Fixo ? QStringLiteral("True") : QStringLiteral("False"),
        semMarcas(o.TP_Tipo),
        numero(o.OB_Ordem),
        numero(o.OB_Sequencia),
        semMarcas(o.SO_NomeArq),
        numero(o.TP_Cod),
        lesson::singleText(o.OB_X1),
        lesson::singleText(o.OB_X2),
        lesson::singleText(o.OB_Y1),
        lesson::singleText(o.OB_Y2),
    };
    for (int k = 0; k < 16; ++k) t += valores[k] + (k < 15 ? kO : kOB);
  }
  t += kCR;
  for (int i = 1; i <= limite(d.Carimbos); ++i) {
    const Carimbo& s = d.Carimbos[i];
    const QString arquivo = semMarcasArquivo(s.Arquivo);
    if (arquivo.isEmpty()) continue;
    t += arquivo + kC + numero(s.Seq) + kCR;
  }
  // The colour-button pictures, each closed by "<IC>"; a drawing without any
  // writes one "<IC>" alone, so that reading it clears the buttons.
  QString icones;
  for (int i = 1; i <= limite(d.Icones); ++i) {
    const Carimbo& s = d.Icones[i];
    const QString arquivo = semMarcasArquivo(s.Arquivo);
    if (arquivo.isEmpty()) continue;
    icones += arquivo + kC + numero(s.Seq) + kIC;
  }
  return t + (icones.isEmpty() ? kIC : icones);
}

int Le_Texto_Desenho(const QString& entrada, Desenho& d) {
  QString texto = entrada;
  const qint16 atividade = inteiro16(numeroDesenho(utilTexto().Antes(texto, kA)));
  const qint16 modo = inteiro16(numeroDesenho(utilTexto().Depois(utilTexto().Antes(texto, kM), kA)));
  d.AtividadesModos = {AtividadeModo{}, AtividadeModo{atividade, modo}};
  d.Atividade = atividade;
  d.ModoAtual = modo;

  texto = utilTexto().Depois(texto, kM);
  const QStringList cab = utilTexto().Antes(texto, kDS).split(kD);
  texto = utilTexto().Depois(texto, kDS);
  CabecalhoDesenho& c = d.cabecalho;
  c.FI_Cod = inteiro32(numeroDesenho(pedaco(cab, 1)));
  c.SO_Cod = lesson::doubleText(numeroDesenho(pedaco(cab, 2)));
  c.CR_Rgb = inteiro32(numeroDesenho(pedaco(cab, 3)));
  c.FI_NomeArq = pedaco(cab, 4);
  c.SO_NomeArq = pedaco(cab, 5);
  c.DS_Texto = pedaco(cab, 6);

  const int n = int(texto.count(kOB));
  const QStringList objetos = texto.split(kOB);
  d.Objetos = QList<ObjetoAula>(1);
  int deixados = 0;
  for (int i = 1; i <= n; ++i) {
    const QStringList v = pedaco(objetos, i).split(kO);
    ObjetoAula o;
    o.CR_Cod = inteiro32(numeroDesenho(pedaco(v, 1)));
    o.FI_Cod = inteiro32(numeroDesenho(pedaco(v, 2)));
    o.SO_Cod = inteiro32(numeroDesenho(pedaco(v, 3)));
    o.CR_Rgb = inteiro32(numeroDesenho(pedaco(v, 4)));
    o.OB_Detalhe = pedaco(v, 5);
    o.FI_NomeArq = pedaco(v, 6);
    o.OB_Fixo = verdade(pedaco(v, 7));
    o.TP_Tipo = pedaco(v, 8);
    o.OB_Ordem = inteiro16(numeroDesenho(pedaco(v, 9)));
    o.OB_Sequencia = inteiro16(numeroDesenho(pedaco(v, 10)));
    o.SO_NomeArq = pedaco(v, 11);
    o.TP_Cod = inteiro32(numeroDesenho(pedaco(v, 12)));
    o.OB_X1 = simples(numeroDesenho(pedaco(v, 13)));
    o.OB_X2 = simples(numeroDesenho(pedaco(v, 14)));
    o.OB_Y1 = simples(numeroDesenho(pedaco(v, 15)));
    o.OB_Y2 = simples(numeroDesenho(pedaco(v, 16)));
    // The empty place of an object deleted before the save is no object.
    if (o.TP_Cod == 0) continue;
    if (limite(d.Objetos) >= kMaxObjetos)
      ++deixados;
    else
      d.Objetos.append(o);
  }

  texto = utilTexto().Depois(texto, kCR);
  const int m = int(texto.count(kCR));
  const QStringList carimbos = texto.split(kCR);
  d.Carimbos = QList<Carimbo>(m + 1);
  for (int j = 1; j <= m; ++j) {
    const QStringList v = pedaco(carimbos, j).split(kC);
    d.Carimbos[j].Arquivo = pedaco(v, 1);
    d.Carimbos[j].Seq = inteiro16(numeroDesenho(pedaco(v, 2)));
  }
  // The colour-button pictures after the last stamp; a text without them (an
  // older one) has none: an earlier drawing's pictures are not this one's.
  const QString icones = pedaco(carimbos, m + 1);
  d.Icones = QList<Carimbo>(1);
  if (icones.contains(kIC)) {
    const QStringList pecas = icones.split(kIC);
    for (int j = 1; j <= int(icones.count(kIC)); ++j) {
      const QStringList v = pedaco(pecas, j).split(kC);
      if (pedaco(v, 1).isEmpty()) continue;
      d.Icones.append(Carimbo{pedaco(v, 1), 0, inteiro16(numeroDesenho(pedaco(v, 2)))});
    }
  }

  d.paletaPadrao();
  return deixados;
}

}  // namespace tavelo::drawing
