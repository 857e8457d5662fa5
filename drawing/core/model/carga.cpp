#include "drawing/core/model/carga.h"

#include "drawing/core/model/numeros.h"
#include "drawing/core/model/objetos.h"

namespace tavelo::drawing {

namespace {

const QString kDesenho = QStringLiteral("RSDesenho");
const QString kSubM = QStringLiteral("RSSubM");
const QString kObjeto = QStringLiteral("RSObjeto");

// The header of the row the set stands on.
void leCabecalho(BD& banco, Desenho& d, BancosDesenho& b) {
  CabecalhoDesenho& c = d.cabecalho;
  c.FI_Cod = inteiro32(BancosDesenho::numero(banco, QStringLiteral("FI_Cod"), kDesenho));
  c.FI_NomeArq = c.FI_Cod > 0 ? b.nomeFigura(c.FI_Cod) : QString();
  const qint32 som = inteiro32(BancosDesenho::numero(banco, QStringLiteral("SO_Cod"), kDesenho));
  c.SO_Cod = QString::number(som);
  c.SO_NomeArq = som > 0 ? b.nomeSom(som) : QString();
  c.DS_Texto = BancosDesenho::texto(banco, QStringLiteral("DS_Texto"), kDesenho);
  const qint32 cor = inteiro32(BancosDesenho::numero(banco, QStringLiteral("CR_Cod"), kDesenho));
  c.CR_Rgb = b.rgbCor(cor);
}

// The pairs of one lesson; the array takes the size of the whole table.
void lePares(qint32 codigo, Desenho& d, BancosDesenho& b) {
  BD& banco = b.BancoDesenho;
  const int total = banco.NumeroTotalDeRegistros(kSubM);
  banco.filterEqual(QStringLiteral("DS_Cod"), codigo, kSubM);
  banco.MoveParaComecoDeArquivo(kSubM);
  if (!banco.FimDeArquivo(kSubM)) {
    dimensiona(d.AtividadesModos, total);
    for (int i = 1; !banco.FimDeArquivo(kSubM) && i <= total; ++i) {
      AtividadeModo& p = d.AtividadesModos[i];
      p.DA_Cod = inteiro16(BancosDesenho::numero(banco, QStringLiteral("DA_Cod"), kSubM));
      p.DM_Cod = inteiro16(BancosDesenho::numero(banco, QStringLiteral("DM_Cod"), kSubM));
      d.Atividade = p.DA_Cod;
      d.ModoAtual = p.DM_Cod;
      banco.MoveProximoRegistro(kSubM);
    }
  }
  banco.Filtro(QString(), kSubM);
}

void leObjetos(BD& banco, qint32 codigo, Desenho& d, BancosDesenho& b) {
  b.abrePorCodigo(banco, kObjeto, QStringLiteral("OB_Objetos"), codigo, QStringLiteral("OB_Sequencia"));
  const int n = banco.NumeroTotalDeRegistros(kObjeto);
  dimensiona(d.Objetos, n);
  banco.MoveParaComecoDeArquivo(kObjeto);
  auto num = [&](const char* campo) {
    return BancosDesenho::numero(banco, QString::fromLatin1(campo), kObjeto);
  };
  for (int i = 1; i <= n && !banco.FimDeArquivo(kObjeto); ++i) {
    ObjetoAula& o = d.Objetos[i];
    o.TP_Cod = inteiro32(num("TP_Cod"));
    if (o.TP_Cod > 0) o.TP_Tipo = b.nomeTipo(o.TP_Cod);
    o.OB_Sequencia = inteiro16(num("OB_Sequencia"));
    o.OB_Ordem = inteiro16(num("OB_Ordem"));
    if (o.OB_Ordem == 0) o.OB_Ordem = o.OB_Sequencia;
    o.CR_Cod = inteiro32(num("CR_Cod"));
    if (o.CR_Cod > 0) o.CR_Rgb = b.rgbCor(o.CR_Cod);
    o.OB_Detalhe = BancosDesenho::texto(banco, QStringLiteral("OB_Detalhe"), kObjeto);
    o.OB_X1 = simples(num("OB_X1"));
    o.OB_Y1 = simples(num("OB_Y1"));
    o.OB_X2 = simples(num("OB_X2"));
    o.OB_Y2 = simples(num("OB_Y2"));
    o.OB_Fixo = num("OB_Fixo") != 0;
    o.FI_Cod = inteiro32(num("FI_Cod"));
    if (o.FI_Cod > 0) o.FI_NomeArq = b.nomeFigura(o.FI_Cod);
    // An image object's figure that its code cannot name rides in the detail column.
    const bool forma = figuraDeForma(o.TP_Cod, o.OB_Detalhe);
    if (forma || (o.TP_Cod == tipo::Figura && !o.OB_Detalhe.isEmpty())) {
      if (o.FI_NomeArq.isEmpty()) o.FI_NomeArq = o.OB_Detalhe;
      if (forma || o.FI_NomeArq == o.OB_Detalhe) o.OB_Detalhe.clear();
    }
    o.SO_Cod = inteiro32(num("SO_Cod"));
    banco.MoveProximoRegistro(kObjeto);
  }
}

void leCarimbos(const QString& alias, const QString& tabela, const QString& sequencia, qint32 codigo,
                QList<Carimbo>& lista, BancosDesenho& b) {
  BD& banco = b.BancoDesenho;
  b.abrePorCodigo(banco, alias, tabela, codigo);
  const int n = banco.NumeroTotalDeRegistros(alias);
  dimensiona(lista, n);
  banco.MoveParaComecoDeArquivo(alias);
  for (int i = 1; i <= n && !banco.FimDeArquivo(alias); ++i) {
    Carimbo& c = lista[i];
    c.Seq = inteiro16(BancosDesenho::numero(banco, sequencia, alias));
    c.FI_Cod = inteiro32(BancosDesenho::numero(banco, QStringLiteral("FI_Cod"), alias));
    c.Arquivo = c.FI_Cod > 0 ? b.nomeFigura(c.FI_Cod) : QString();
    banco.MoveProximoRegistro(alias);
  }
}

void leCarimbosEIcones(qint32 base, Desenho& d, BancosDesenho& b) {
  leCarimbos(QStringLiteral("RSCarimbo"), QStringLiteral("CA_Carimbos"), QStringLiteral("CA_Seq"), base,
             d.Carimbos, b);
  b.progresso(2);
  leCarimbos(QStringLiteral("RSIcone"), QStringLiteral("IC_Icones"), QStringLiteral("IC_Seq"), base, d.Icones,
             b);
}

}  // namespace

void Carrega_Aula(float& codigo, Desenho& d, BancosDesenho& b) {
  BD& banco = b.BancoDesenho;
  b.limpaClipboard();
  d.Limpa_Descricao();
  if (codigo == 0) {
    banco.MoveParaComecoDeArquivo(kDesenho);
    codigo = float(BancosDesenho::numero(banco, QStringLiteral("DS_Cod"), kDesenho));
  }
  const qint32 cod = inteiro32(codigo);
  if (!banco.findEqual(QStringLiteral("DS_Cod"), cod, kDesenho, 0, false).isEmpty()) leCabecalho(banco, d, b);
  b.progresso(1);
  lePares(cod, d, b);
  b.progresso(1);
  leObjetos(banco, cod, d, b);
  b.progresso(3);
  leCarimbosEIcones(cod, d, b);
}

void Carrega_Desenho(float& codigo, Desenho& d, BancosDesenho& b) {
  if (!b.cadastrosAbertos()) return;
  BD& banco = b.BancoCadastros;
  b.limpaClipboard();
  d.Limpa_Descricao();
  const qint32 cod = inteiro32(codigo);
  qint32 base = 0;
  if (!banco.findEqual(QStringLiteral("DS_Cod"), cod, kDesenho, 0, false).isEmpty()) {
    leCabecalho(banco, d, b);
    base = inteiro32(BancosDesenho::numero(banco, QStringLiteral("DS_AulaBase"), kDesenho));
  }
  b.progresso(1);
  lePares(base, d, b);
  b.progresso(1);
  leObjetos(banco, cod, d, b);
  b.progresso(3);
  leCarimbosEIcones(base, d, b);
}

}  // namespace tavelo::drawing
