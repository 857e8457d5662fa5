#include "player/activities/path/regras_percurso.h"

#include <cmath>

#include "common/util/region.h"
#include "common/util/text_routines.h"
#include "player/activities/spatial/keypad.h"
#include "player/activities/spatial/numbers.h"

namespace tavelo::player {

using spatial::numberAtStart;
using spatial::wholeNumber;

QList<QPointF> RegrasPercurso::leCaminho(const QString& texto) {
  QList<QPointF> pontos;
  QStringList campos = texto.split(QLatin1Char('&'));
  if (campos.size() > 1 && Apara(campos.last()).isEmpty()) campos.removeLast();
  for (const QString& ponto : campos) {
    const double x = spatial::finiteOrZero(Valor_Decimal(Campo_Texto(ponto, 1, QStringLiteral("/"))));
    const double y = spatial::finiteOrZero(Valor_Decimal(Campo_Texto(ponto, 2, QStringLiteral("/"))));
    pontos.append(QPointF(x, y));
  }
  return pontos;
}

int RegrasPercurso::maximoProgresso(const QString& texto) {
  return texto.isEmpty() ? 100 : wholeNumber(numberAtStart(texto));
}

int RegrasPercurso::passoProgresso(int maximo, int pontosReferencia) {
  if (pontosReferencia <= 0) return 0;
  return wholeNumber(static_cast<double>(maximo) / pontosReferencia);
}

QPointF RegrasPercurso::centro(const Caixa& f) { return {f.Left + f.Width / 2, 100 - f.Top - f.Height / 2}; }

QPointF RegrasPercurso::centroArredondado(const Caixa& f) {
  return {f.Left + wholeNumber(f.Width / 2), 100 - f.Top - wholeNumber(f.Height / 2)};
}

int RegrasPercurso::direcaoDoMouse(const Caixa& f, int mouseX, int mouseY) {
  int horizontal = 5;
  if (mouseX - f.Left > 1) {
    horizontal = 6;
  } else if (f.Left - mouseX > 1) {
    horizontal = 4;
  }
  int vertical = 0;
  if (f.Top - mouseY > 1) {
    vertical = 3;
  } else if (mouseY - f.Top > 1) {
    vertical = -3;
  }
  return horizontal + vertical;
}

namespace {

// The figure's rectangle as a region, corners rounded, in the given y sense.
QString retangulo(int esquerda, int topo, int direita, int fundo) {
  return QStringLiteral("%1/%2&%3/%2&%3/%4&%1/%4").arg(esquerda).arg(topo).arg(direita).arg(fundo);
}

}  // namespace

bool RegrasPercurso::fim(const pontos& referencia, const Caixa& f) {
  const int n = referencia.Num();
  if (n < 1) return false;
  const float x = referencia.X(n);
  const float y = 100 - referencia.Y(n);
  const QString r = retangulo(wholeNumber(f.Left), wholeNumber(f.Top), wholeNumber(f.Left + f.Width),
                              wholeNumber(f.Top + f.Height));
  return pointInRegion(r, x, y);
}

bool RegrasPercurso::sobreAFigura(const Caixa& f, QPointF p) {
  const QString r = retangulo(wholeNumber(f.Left), wholeNumber(100 - f.Top), wholeNumber(f.Left + f.Width),
                              wholeNumber(100 - f.Top - f.Height));
  return pointInRegion(r, static_cast<float>(p.x()), static_cast<float>(p.y()));
}

RegrasPercurso::Passo RegrasPercurso::passo(int& d, Estado& e, pontos& referencia, pontos& aluno,
                                            const Arrasto* arrasto) {
  Passo r;
  Caixa& f = e.figura;
  const int hw = wholeNumber(f.Width / 2);
  const int hh = wholeNumber(f.Height / 2);
  const int antesLeft = wholeNumber(f.Left);
  const int antesTop = wholeNumber(f.Top);
  if (arrasto) {
    const int direcao = direcaoDoMouse(f, arrasto->mouseX, arrasto->mouseY);
    if (direcao != 5) {
      d = direcao;
      r.giro = direcao;
      r.arrastado = true;
    }
    r.moveu = f.Left != arrasto->mouseX || f.Top != arrasto->mouseY;
    f.Left = arrasto->mouseX;
    f.Top = arrasto->mouseY;
  } else {
    // A key's step is 5 units on each axis it moves along.
    const spatial::Deslocamento passo = spatial::deslocamentoDaDirecao(d);
    const int dx = 5 * passo.dx;
    const int dy = 5 * passo.dy;
    if (!passo.nenhum()) {
      const double cx = f.Left + dx + hw;
      const double cy = f.Top + dy + hh;
      const bool cabe = (dx == 0 || (cx > 0 && cx < 100)) && (dy == 0 || (cy > 0 && cy < 100));
      if (cabe) {
        f.Left += dx;
        f.Top += dy;
        r.moveu = true;
        r.giro = d;
      }
    }
  }
  if (d == 0) return r;
  r.registrado = true;
  const QPointF c = centro(f);
  aluno.Inclui_Ponto(static_cast<float>(c.x()), static_cast<float>(c.y()));
  const QPointF ca = centroArredondado(f);
  const PontoMaisProximo perto =
      lePontoMaisProximo(referencia.Distancia_Min(static_cast<float>(ca.x()), static_cast<float>(ca.y())));
  if (perto.achou) {
    const long long pc = static_cast<long long>(e.passoPC) * perto.indice;
    e.progresso = static_cast<int>(pc > e.maximoPC ? e.maximoPC : pc);
    // A distance that is not a number counts as off the path.
    if (!(perto.distancia <= 10.0f) || perto.indice < e.ultimoIndice) {
      r.recusado = true;
      e.pontos = e.pontos - 30 < 0 ? 0 : e.pontos - 30;
      f.Left = antesLeft;
      f.Top = antesTop;
    } else if (perto.indice != e.ultimoIndice) {
      if (e.pontos + 5 <= 100) e.pontos += 5;
      e.ultimoIndice = perto.indice;
    }
  }
  r.completo = fim(referencia, f);
  return r;
}

QString RegrasPercurso::resultado(int progresso, const pontos& aluno) {
  QStringList pontosAluno;
  pontosAluno.reserve(aluno.Num());
  for (int i = 1; i <= aluno.Num(); ++i) {
    const long long x = spatial::wholePart(aluno.X(i));
    const long long y = spatial::wholePart(aluno.Y(i));
    pontosAluno << QString::number(x) + QLatin1Char('/') + QString::number(y);
  }
  return QStringLiteral("Pontos=") + QString::number(progresso) + QStringLiteral("Percurso=") +
         pontosAluno.join(QLatin1Char('&'));
}

bool RegrasPercurso::pecaCerta(int k, const QString& textoPergunta) {
  return k == wholeNumber(numberAtStart(textoPergunta));
}

RegrasPercurso::Direcoes RegrasPercurso::direcoesDoTexto(const QString& texto) {
  if (texto.startsWith(QLatin1Char('S'))) return {true, QString()};
  if (texto.toUpper() == QLatin1String("SIM")) return {true, QStringLiteral("SIM")};
  return {false, QString()};
}

}  // namespace tavelo::player
