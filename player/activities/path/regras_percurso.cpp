#include "player/activities/path/regras_percurso.h"

#include <algorithm>
#include <cmath>

#include "common/lesson/leitura_pecas.h"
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

void RegrasPercurso::montaReferencia(const QString& texto, pontos& referencia) {
  referencia.Zera_Pontos();
  // A road longer than the list's room is told once, not once per point.
  const pontos::Lote umaOperacao(referencia);
  for (const QPointF& p : leCaminho(texto))
    referencia.Inclui_Ponto(static_cast<float>(p.x()), static_cast<float>(p.y()));
  referencia.Interpola(10);
}

bool RegrasPercurso::cabeNaReferencia(const QString& texto) {
  bool cabe = true;
  pontos referencia([&cabe](const QString&) { cabe = false; });
  referencia.Seta_Nro_Pontos(kPontosReferencia);
  montaReferencia(texto, referencia);
  return cabe;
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
    // The step is judged along the road in its order: by the nearest of the
    // points ahead of the last one reached, no further along than the step
    // could walk. Where the road comes back along itself or crosses itself,
    // the points of its other legs lie behind or far ahead, and count not.
    const PontoMaisProximo perto =
        referencia.maisProximoAdiante(static_cast<float>(ca.x()), static_cast<float>(ca.y()), e.ultimoIndice,
                                      passoDeCada + 2 * kTolerancia);
    if (!perto.achou) continue;
    const long long pc = static_cast<long long>(e.passoPC) * perto.indice;
    e.progresso = static_cast<int>(pc > e.maximoPC ? e.maximoPC : pc);
    // Off the road ahead (a distance that is not a number counts so): away
    // from it, back along it beyond its width, or jumping along it. Refused.
    if (!(perto.distancia <= kTolerancia)) {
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

RegrasPercurso::Licao RegrasPercurso::licaoDe(const lesson::PieceTable& pecas, int atividade, int nPecas,
                                              bool pergunta2) {
  Licao l;
  l.atividade = atividade;
  for (int k = 1; k <= std::min(nPecas - 1, 6); ++k) {
    l.mostradas << !Figura_Peca(pecas, k + 1, 1).isEmpty();
    l.caminhos << Poligono_Peca(pecas, k + 1, 1);
    l.andam << anda(Texto_Peca(pecas, k + 1, 1));
  }
  l.texto1 = Texto_Peca(pecas, 1, 4);
  l.texto2 = Texto_Peca(pecas, 1, 5);
  l.area1 = Poligono_Peca(pecas, 1, 4);
  l.area2 = Poligono_Peca(pecas, 1, 5);
  l.pergunta2 = pergunta2;
  return l;
}

QString RegrasPercurso::recusa(const Licao& l, const std::function<bool(const QString&)>& regiaoComPontos) {
  if (l.atividade < 1 || l.atividade > 3)
    return QStringLiteral("O percurso não tem a atividade %1: escolha a atividade 1, 2 ou 3.")
        .arg(l.atividade);
  bool caminho = false, algumaAnda = false;
  int semCaminho = 0;
  for (qsizetype k = 0; k < l.caminhos.size() && k < l.mostradas.size(); ++k) {
    // A piece not shown, or one that does not move, is never walked.
    if (!l.mostradas[k] || !l.andam.value(k, true)) continue;
    algumaAnda = true;
    // Any piece the pupil may pick walks its road: one beyond the play area never ends.
    if (!naArea(l.caminhos[k]))
      return QStringLiteral(
                 "O caminho da Peça %1 sai da área do jogo: cada ponto do caminho deve ficar entre 0 e "
                 "100.")
          .arg(k + 1);
    if (!cabeNaReferencia(l.caminhos[k]))
      return QStringLiteral(
                 "O caminho da Peça %1 é longo demais: com um ponto a cada 10 unidades, passa dos %2 "
                 "pontos que o percurso guarda, e o aluno nunca chegaria ao seu fim.")
          .arg(k + 1)
          .arg(kPontosReferencia);
    if (temCaminho(l.caminhos[k])) {
      caminho = true;
    } else if (semCaminho == 0) {
      semCaminho = int(k) + 1;
    }
  }
  if (!algumaAnda)
    return QStringLiteral("Nenhuma peça anda: dê a uma peça a sua figura e um tempo (Vel.) maior que 0.");
  if (!caminho)
    return QStringLiteral(
               "A Peça %1 não tem caminho: o caminho precisa de dois pontos em lugares diferentes.")
        .arg(semCaminho);
  if (l.atividade == 1) return QString();
  const auto semResposta = [&](int q, const QString& texto, const QString& area) {
    if (l.atividade == 3) {
      if (area.isEmpty()) return QStringLiteral("A Pergunta %1 não tem a sua área certa.").arg(q);
      return regiaoComPontos(area)
                 ? QString()
                 : QStringLiteral("A área certa da Pergunta %1 não cerca nenhum ponto.").arg(q);
    }
    if (texto.isEmpty()) return QStringLiteral("A Pergunta %1 não tem a sua peça certa.").arg(q);
    const int k = wholeNumber(numberAtStart(texto));
    if (k >= 1 && k <= l.mostradas.size() && l.mostradas[k - 1]) return QString();
    return QStringLiteral("A peça certa da Pergunta %1 (%2) não é uma peça com figura.").arg(q).arg(texto);
  };
  if (const QString r = semResposta(1, l.texto1, l.area1); !r.isEmpty()) return r;
  return l.pergunta2 ? semResposta(2, l.texto2, l.area2) : QString();
}

RegrasPercurso::Direcoes RegrasPercurso::direcoesDoTexto(const QString& texto) {
  if (texto.startsWith(QLatin1Char('S'))) return {true, QString()};
  if (texto.toUpper() == QLatin1String("SIM")) return {true, QStringLiteral("SIM")};
  return {false, QString()};
}

}  // namespace tavelo::player
