/*
 * Runs one text through three sets of checks and returns the first problem found, or the empty
 * string when every check passes. The sets are clipboard answers, reading and stepping a path, and
 * the balance and steering rules for regions. checkSpatialText builds all three results in its
 * initializer list before looking at any of them, so every check runs on every text, even after an
 * earlier one has reported. spatialSeeds and mutateSpatial feed the random test: Windows and Unix
 * media paths with a code after a tab, points joined by '&' with '/' between coordinates, and the
 * empty text.
 */
#include "spatial_text_check.h"

#include <cmath>

#include "player/activities/balance/regras_balanca.h"
#include "player/activities/path/regras_percurso.h"
#include "player/activities/point_list/pontos.h"
#include "player/activities/spatial/authoring/resposta_seletor.h"
#include "player/activities/steering/regras_v_game.h"

namespace tavelo::player::test {

namespace {

// Each reader gives an optional answer. An absent one is a refusal and is skipped. A taken one
// must hold a bare name: not empty, with no folder separator of either kind and no dot. So a taken
// 'C:\\Figs\\B\\bola.gif\t12' may keep neither 'C:\\Figs' nor '.gif'.
QString checkAnswer(const QString& texto) {
  for (const auto& r : {RetClip(texto), RetWav(texto), InsereFigSom(texto, TipoMidia::Figura),
                        InsereFigSom(texto, TipoMidia::Som)}) {
    if (!r) continue;
    if (r->nome.isEmpty()) return QStringLiteral("an answer taken with an empty name");
    if (r->nome.contains(QLatin1Char('\\')) || r->nome.contains(QLatin1Char('/')))
      return QStringLiteral("a name that keeps a folder: ") + r->nome;
    if (r->nome.contains(QLatin1Char('.')))
      return QStringLiteral("a name that keeps an extension: ") + r->nome;
  }
  // AnalisaClipboard returns a plain string rather than an optional. Only folders are looked for
  // here, for both media kinds, and an empty result passes.
  for (TipoMidia t : {TipoMidia::Figura, TipoMidia::Som}) {
    const QString nome = AnalisaClipboard(texto, t);
    if (nome.contains(QLatin1Char('\\')) || nome.contains(QLatin1Char('/')))
      return QStringLiteral("AnalisaClipboard kept a folder: ") + nome;
  }
  return QString();
}

QString checkPath(const QString& texto) {
  const QList<QPointF> lidos = RegrasPercurso::leCaminho(texto);
  // The reader must give at least one point for every text, the empty seed included, since an
  // empty read fails here.
  if (lidos.isEmpty()) return QStringLiteral("a path of no point");
  int avisos = 0;
  // Both point lists report through a callback. The reports are only counted; they never fail a
  // text.
  pontos ref([&avisos](const QString&) { ++avisos; });
  ref.Seta_Nro_Pontos(100);
  for (const QPointF& p : lidos) {
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
      return QStringLiteral("a path point that is not finite");
    ref.Inclui_Ponto(static_cast<float>(p.x()), static_cast<float>(p.y()));
  }
  // Interpola(10) thickens the path. Afterwards the count must still lie within 1..capacidade().
  ref.Interpola(10);
  if (ref.Num() < 1 || ref.Num() > ref.capacidade())
    return QStringLiteral("a reference path outside its room");
  pontos aluno([&avisos](const QString&) { ++avisos; });
  aluno.Seta_Nro_Pontos(20);
  RegrasPercurso::Estado e;
  // An 8 by 8 box centred on the first point, with y flipped as 100 - y. A first point 10/50 gives
  // the box (6, 46, 8, 8).
  e.figura = {lidos[0].x() - 4, 100 - lidos[0].y() - 4, 8, 8};
  e.maximoPC = RegrasPercurso::maximoProgresso(texto);
  e.passoPC = RegrasPercurso::passoProgresso(e.maximoPC, ref.Num());
  // Eleven fixed directions that cover every digit 0..9, with 6 twice. After each step, points
  // must lie in 0..100. When the maximum is not negative, progress must stay at or under it.
  for (int d : {6, 6, 8, 3, 1, 9, 2, 4, 7, 5, 0}) {
    int direcao = d;
    RegrasPercurso::passo(direcao, e, ref, aluno, nullptr);
    if (e.pontos < 0 || e.pontos > 100) return QStringLiteral("points outside 0..100");
    if (e.maximoPC >= 0 && e.progresso > e.maximoPC) return QStringLiteral("progress past its maximum");
  }
  // The drag's x comes from the text's length as size*7 mod 120 minus 10, so it ranges over
  // -10..109. A 20-character text gives 140 mod 120 = 20, minus 10 = 10.
  RegrasPercurso::Arrasto a{static_cast<int>(std::fmod(texto.size() * 7.0, 120)) - 10, 50};
  int d = 0;
  RegrasPercurso::passo(d, e, ref, aluno, &a);
  const QString resultado = RegrasPercurso::resultado(e.progresso, aluno);
  if (!resultado.startsWith(QStringLiteral("Pontos="))) return QStringLiteral("a result without its points");
  // fim is run only to see that it takes the reference path and the box; nothing it gives is
  // judged.
  RegrasPercurso::fim(ref, e.figura);
  return QString();
}

QString checkRegion(const QString& texto) {
  // Slots 1, 2 and 4 hold the text or its first half, while slots 0 and 3 stay empty. In every
  // mode from 1 to 3 the zone found must index this five-slot array.
  std::array<QString, 5> zonas{QString(), texto, texto, QString(), texto.left(texto.size() / 2)};
  std::array<bool, 5> ocupada{};
  for (int modo : {1, 2, 3}) {
    const int z = RegrasBalanca::confereZona(modo, 2, 50, 50, zonas, 2, ocupada);
    if (z < 0 || z > 4) return QStringLiteral("a zone outside 0..4");
  }
  // A carried size is optional; only a size that is present is judged.
  if (const auto t = RegrasBalanca::tamanhoCarregado(texto); t && (t->width() < 0 || t->height() < 0))
    return QStringLiteral("a negative carried size");
  RegrasBalanca::retanguloFixo(texto);
  // A lesson whose zones, question and fixed figure are the text, in a mode of
  // the text's own: its refusal names a piece, a zone or a figure.
  RegrasBalanca::Licao licao;
  licao.atividade = 2;
  // The mode comes from the text's length: a 5-character text gives 1 + 5 % 3 = 3.
  licao.modo = 1 + int(texto.size() % 3);
  for (int k = 1; k <= 4; ++k) {
    licao.itens[k] = {true, k};
    licao.comArquivo[k] = true;
    licao.zonas[k] = zonas[k];
  }
  licao.respostas = texto;
  licao.fixas = {RegrasBalanca::retanguloFixo(texto)};
  // An empty refusal means the lesson can be won. Any other refusal must name a piece, a zone, a
  // figure or the question.
  const QString recusa = RegrasBalanca::recusa(licao);
  if (!recusa.isEmpty() && !recusa.contains(QStringLiteral("Peça")) &&
      !recusa.contains(QStringLiteral("zona")) && !recusa.contains(QStringLiteral("figura")) &&
      !recusa.contains(QStringLiteral("pergunta")))
    return QStringLiteral("a balance refused without naming what keeps it from being won");
  const int carga = RegrasBalanca::carga(5, texto);
  if (carga < 0 || carga > 10) return QStringLiteral("a pan outside 0..10");
  // Region points come from the text and from two tails of it. For each region 0..2 in each mode
  // at 50, the bar must stay within 0..100.
  const auto pontos = RegrasVGame::pontosRegiao(texto, texto.mid(1), texto.mid(2));
  for (int r = 0; r <= 2; ++r) {
    for (int modo : {1, 2, 3}) {
      const RegrasVGame::Barra b = RegrasVGame::pontua(modo, 50, r, pontos);
      if (b.valor < 0 || b.valor > 100) return QStringLiteral("a bar outside 0..100");
    }
  }
  RegrasVGame::regiao(texto, texto, 50, 50);
  int sorteio = 0;
  // The draw hands back 1, 2, ..., n in turn across calls, and 1 when n is under 1, so placing
  // repeats from run to run. With n = 3 it gives 1, 2, 3, 1. Only the finiteness of Left and Top
  // is judged.
  const RegrasVGame::Caixa c =
      RegrasVGame::coloca({0, 0, 1695, 1215}, {120, 60, 11505, 5475}, texto,
                          [&sorteio](int n) { return n < 1 ? 1 : 1 + (sorteio++ % n); });
  if (!std::isfinite(c.Left) || !std::isfinite(c.Top)) return QStringLiteral("a placing that is not finite");
  return QString();
}

}  // namespace

QString checkSpatialText(const QString& texto) {
  for (const QString& problema : {checkAnswer(texto), checkPath(texto), checkRegion(texto)})
    if (!problema.isEmpty()) return problema;
  return QString();
}

QStringList spatialSeeds() {
  return {QStringLiteral("C:\\Figs\\B\\bola.gif\t12"),
          QStringLiteral("C:\\Sons\\O\\ola.wav\t7"),
          QStringLiteral("/home/x/estrela.GIF\t9014"),
          QStringLiteral("10/50&30/50&60/70"),
          QStringLiteral("8/30&25/62&45/45&65/68&88/42"),
          QStringLiteral("0/0&50/0&50/100&0/100"),
          QStringLiteral("10,5/20,25&7.5/1&"),
          QStringLiteral("1e30/5&-1e30/5"),
          QString()};
}

QString mutateSpatial(const QString& texto, QRandomGenerator& rng) {
  // Characters for paths, separators, decimal marks, signs, exponents, extensions in both cases
  // and one accented letter.
  static const QString alfabeto = QStringLiteral("0123456789./&\\,\t-+eE GIFWAVgifwavé");
  QString t = texto;
  // One of four edits, chosen with equal odds: insert a character at any position including the
  // end, delete one, overwrite one, or append '&x/y'.
  switch (rng.bounded(4)) {
    case 0:
      t.insert(int(rng.bounded(int(t.size()) + 1)), alfabeto.at(int(rng.bounded(int(alfabeto.size())))));
      break;
    case 1:
      // Deleting from or overwriting an empty text leaves it as it is.
      if (!t.isEmpty()) t.remove(int(rng.bounded(int(t.size()))), 1);
      break;
    case 2:
      if (!t.isEmpty())
        t[int(rng.bounded(int(t.size())))] = alfabeto.at(int(rng.bounded(int(alfabeto.size()))));
      break;
    default:
      // rng.bounded(200) - 50 puts each appended coordinate in -50..149, so negatives and values
      // past 100 both occur.
      t += QLatin1Char('&') + QString::number(rng.bounded(200) - 50) + QLatin1Char('/') +
           QString::number(rng.bounded(200) - 50);
      break;
  }
  return t;
}

}  // namespace tavelo::player::test
