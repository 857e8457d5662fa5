#include "player/activities/path/regras_percurso.h"

#include <algorithm>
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

namespace {

// How far a step's centre may lie from the road, and how far along the road it
// may get beyond the length of the step itself (the road's width on each side).
constexpr double kTolerancia = 10.0;

// The length of the road from its first point to point i (1 to Num()); 0 for
// the first point and for 0.
double arco(const pontos& referencia, int i) {
  double a = 0;
  for (int k = 2; k <= std::min(i, referencia.Num()); ++k) a += referencia.Distancia(k - 1, k);
  return a;
}

}  // namespace

bool RegrasPercurso::fimDoCaminho(const pontos& referencia, const Estado& e) {
  const int n = referencia.Num();
  if (n < 2 || !fim(referencia, e.figura)) return false;
  // The end covered after a walk that came near it along the road: a road
  // whose end lies by its start (a circuit, a road shorter than the figure)
  // is not finished by standing at the start.
  const double meiaDiagonal = std::hypot(e.figura.Width, e.figura.Height) / 2;
  return arco(referencia, std::max(e.ultimoIndice, 1)) >= arco(referencia, n) - kTolerancia - meiaDiagonal;
}

RegrasPercurso::Passo RegrasPercurso::passo(int& d, Estado& e, pontos& referencia, pontos& aluno,
                                            const Arrasto* arrasto) {
  Passo r;
  Caixa& f = e.figura;
  const int hw = wholeNumber(f.Width / 2);
  const int hh = wholeNumber(f.Height / 2);
  const int antesLeft = wholeNumber(f.Left);
  const int antesTop = wholeNumber(f.Top);
  const QPointF de(f.Left, f.Top);
  QPointF para = de;
  if (arrasto) {
    const int direcao = direcaoDoMouse(f, arrasto->mouseX, arrasto->mouseY);
    if (direcao != 5) {
      d = direcao;
      r.giro = direcao;
      r.arrastado = true;
    }
    r.moveu = f.Left != arrasto->mouseX || f.Top != arrasto->mouseY;
    para = QPointF(arrasto->mouseX, arrasto->mouseY);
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
        para = QPointF(f.Left + dx, f.Top + dy);
        r.moveu = true;
        r.giro = d;
      }
    }
  }
  // A drag that moves the figure is a step however slow it is: the road is
  // checked on every move, not only on those that name a direction. (A drag
  // works in whole units: a figure off them snaps to them, which is no move.)
  const bool desloca =
      arrasto && (wholeNumber(de.x()) != arrasto->mouseX || wholeNumber(de.y()) != arrasto->mouseY);
  if (d == 0 && !desloca) {
    f.Left = para.x();
    f.Top = para.y();
    return r;
  }
  r.registrado = true;
  // A drag is walked one unit at a time, each position judged, so that no
  // move jumps the grass between two places of the road; a key's step is
  // judged where it lands.
  const double comprimento = std::hypot(para.x() - de.x(), para.y() - de.y());
  const int partes = arrasto ? std::max(1, static_cast<int>(std::ceil(comprimento))) : 1;
  const double passoDeCada = comprimento / partes;
  // A refused step leaves the road as it was: the points its first units reached count not.
  const int ultimoAntes = e.ultimoIndice;
  bool avancou = false;
  QPointF c;
  for (int k = 1; k <= partes; ++k) {
    f.Left = de.x() + (para.x() - de.x()) * k / partes;
    f.Top = de.y() + (para.y() - de.y()) * k / partes;
    c = centro(f);
    const QPointF ca = centroArredondado(f);
    const PontoMaisProximo perto =
        lePontoMaisProximo(referencia.Distancia_Min(static_cast<float>(ca.x()), static_cast<float>(ca.y())));
    if (!perto.achou) continue;
    const long long pc = static_cast<long long>(e.passoPC) * perto.indice;
    e.progresso = static_cast<int>(pc > e.maximoPC ? e.maximoPC : pc);
    // Off the road (a distance that is not a number counts so), backwards, or
    // further along the road than the step could walk: refused.
    const bool salta = arco(referencia, perto.indice) - arco(referencia, std::max(e.ultimoIndice, 1)) >
                       passoDeCada + 2 * kTolerancia;
    if (!(perto.distancia <= kTolerancia) || perto.indice < e.ultimoIndice || salta) {
      r.recusado = true;
      break;
    }
    if (perto.indice != e.ultimoIndice) {
      avancou = true;
      e.ultimoIndice = perto.indice;
    }
  }
  // The position judged last is recorded, a refused one too.
  aluno.Inclui_Ponto(static_cast<float>(c.x()), static_cast<float>(c.y()));
  if (r.recusado) {
    e.pontos = e.pontos - 30 < 0 ? 0 : e.pontos - 30;
    e.ultimoIndice = ultimoAntes;
    f.Left = antesLeft;
    f.Top = antesTop;
  } else if (avancou && e.pontos + 5 <= 100) {
    e.pontos += 5;
  }
  r.completo = fimDoCaminho(referencia, e);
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

bool RegrasPercurso::anda(const QString& velocidade) {
  return velocidade.isEmpty() || spatial::timerInterval(spatial::stepSeconds(velocidade) * 1000) > 0;
}

bool RegrasPercurso::temCaminho(const QString& texto) {
  if (!naArea(texto)) return false;
  const QList<QPointF> pontos = leCaminho(texto);
  for (const QPointF& p : pontos) {
    if (p != pontos.first()) return true;
  }
  return false;
}

bool RegrasPercurso::naArea(const QString& texto) {
  const QList<QPointF> pontos = leCaminho(texto);
  return std::all_of(pontos.begin(), pontos.end(), [](const QPointF& p) {
    return p.x() >= 0 && p.x() <= 100 && p.y() >= 0 && p.y() <= 100;
  });
}

QString RegrasPercurso::caminhoForaDaArea(const QStringList& caminhos) {
  for (qsizetype k = 0; k < caminhos.size(); ++k) {
    if (!naArea(caminhos[k]))
      return QStringLiteral(
                 "O caminho da Peça %1 sai da área do jogo: cada ponto do caminho deve ficar entre 0 e "
                 "100.")
          .arg(k + 1);
  }
  return QString();
}

bool RegrasPercurso::ganhavel(const Licao& l, const std::function<bool(const QString&)>& regiaoComPontos) {
  if (l.atividade < 1 || l.atividade > 3) return false;
  bool caminho = false;
  for (qsizetype k = 0; k < l.caminhos.size() && k < l.mostradas.size(); ++k) {
    if (!l.mostradas[k] || !l.andam.value(k, true)) continue;
    // Any piece the pupil may pick walks its road: one beyond the play area never ends.
    if (!naArea(l.caminhos[k])) return false;
    caminho = caminho || temCaminho(l.caminhos[k]);
  }
  if (!caminho) return false;
  const auto respondivel = [&](const QString& texto, const QString& area) {
    if (l.atividade == 3) return regiaoComPontos(area);
    const int k = wholeNumber(numberAtStart(texto));
    return k >= 1 && k <= l.mostradas.size() && l.mostradas[k - 1];
  };
  if (l.atividade == 1) return true;
  return respondivel(l.texto1, l.area1) && (!l.pergunta2 || respondivel(l.texto2, l.area2));
}

RegrasPercurso::Direcoes RegrasPercurso::direcoesDoTexto(const QString& texto) {
  if (texto.startsWith(QLatin1Char('S'))) return {true, QString()};
  if (texto.toUpper() == QLatin1String("SIM")) return {true, QStringLiteral("SIM")};
  return {false, QString()};
}

}  // namespace tavelo::player
