// The answers of the suite's figure and sound picker, file picker and outline
// tool, as each tool gives them, and as the authoring screens that call them
// read them: the steering game's and the path's editors, the grid, the book
// viewer. One table: a tool's answer, a reader, what the reader takes.
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "books/core/page_edits.h"
#include "common/util/paths.h"
#include "common/util/picker_answer.h"
#include "common/util/region.h"
#include "lumbra/f_lumbra.h"
#include "lumbra/instalacao_teste.h"
#include "player/activities/grid/montagem.h"
#include "player/activities/spatial/authoring/resposta_seletor.h"
#include "quenda/seletor_arquivos.h"
#include "ravesk/f_ravesk.h"

namespace tavelo {
namespace {

using test::InstalacaoTeste;

// The picker's answer after typing the search and choosing the tab.
QString escolheNoLumbra(const Tavelo_Ruvo& cfg, const QString& procura, bool som) {
  // The picker is built over the installation's media catalogue and the codes read from cfg, so
  // its answer carries the code found for the chosen file, as in bolaGif + "\t9001" in the table
  // below.
  lumbra::F_Lumbra f(lumbra::catalogoMidia(cfg, *lumbra::leCodigos(cfg)));
  // The spy is connected before any key is typed, so every respondido emission is recorded; only
  // the first emission's first argument is read.
  QSignalSpy respostas(&f, &lumbra::F_Lumbra::respondido);
  QTest::keyClicks(f.TxtProcura, procura);
  // Switching to the sounds tab before Return makes the same search answer with the sound file and
  // its code instead of the figure.
  if (som) f.TabMidia->setCurrentWidget(f.LstSons);
  QTest::keyClick(f.TxtProcura, Qt::Key_Return);
  // "(none)" marks a picker that never answered, so a silent tool shows up as a mismatching row
  // rather than an out-of-range read of the spy.
  return respostas.isEmpty() ? QStringLiteral("(none)") : respostas[0][0].toString();
}

// The outline tool's answer for clicks at pixels of a 200 x 100 background.
QString contornoDoRavesk(const QList<QPointF>& cliques) {
  // A plain white background means only the clicks shape the answer.
  QImage img(200, 100, QImage::Format_RGB32);
  img.fill(Qt::white);
  ravesk::F_Ravesk f(img);
  QSignalSpy respostas(&f, &ravesk::F_Ravesk::respondido);
  // Clicks are given in image pixels and mapped through naTela to widget coordinates, so the
  // outline does not depend on how large the widget is drawn; the last click back at (20, 10)
  // closes the shape.
  for (const QPointF& p : cliques) QTest::mouseClick(f.Area, Qt::LeftButton, {}, f.Area->naTela(p).toPoint());
  return respostas.isEmpty() ? QStringLiteral("(none)") : respostas[0][0].toString();
}

// Turns an editor's reading into "name|code", or "(refused)" when the editor returns no value.
QString leitura(const std::optional<player::RespostaSeletor>& r) {
  return r ? r->nome + QLatin1Char('|') + QString::number(r->codigo) : QStringLiteral("(refused)");
}

// Every tool's answer is produced once up front, then fed to each caller that reads it; a row
// names both the tool and the reader.
TEST(RespostasDosSeletores, EachToolsAnswerIsReadByItsCallers) {
  const InstalacaoTeste inst;
  const Tavelo_Ruvo cfg = inst.configuracao();
  const QString bolaGif = inst.emMidia("Fig/b/_/bola.GIF");
  const QString bolaWav = inst.emMidia("Som/b/bola.WAV");

  const QString figura = escolheNoLumbra(cfg, "bola", false);
  const QString som = escolheNoLumbra(cfg, "bola", true);
  // "casa" has no row in the catalogue, yet the steering game still reads its name, with code 0.
  const QString semLinha = escolheNoLumbra(cfg, "casa", false);
  // The file picker gets the lower-case .gif path and answers with the extension in capitals,
  // matching the media picker's answer exactly.
  const QString arquivo =
      quenda::respostaDoArquivo(inst.emMidia("Fig/b/_/bola.gif"), *lumbra::leCodigos(cfg));
  // A file the code table does not list is answered with code 0.
  const QString outro = quenda::respostaDoArquivo(inst.emMidia("Som/l/leia.txt"), *lumbra::leCodigos(cfg));
  const QString contorno = contornoDoRavesk({{20, 10}, {100, 10}, {100, 80}, {20, 80}, {20, 10}});
  const QString nada;  // Cancel leaves the clipboard empty

  // The grid's reading: the name, the code text, whether the background menu takes it.
  const auto grade = [](const QString& t) {
    // The background is accepted only when fundoAceito agrees and the path names an existing file,
    // so a sound answer reads "sem fundo".
    const player::grade::RespostaSeletor r = player::grade::leResposta(t);
    return r.nome + QLatin1Char('|') + r.numero + QLatin1Char('|') +
           (player::grade::fundoAceito(r, t) && QFileInfo(nativePath(r.caminho)).isFile() ? "fundo"
                                                                                          : "sem fundo");
  };
  // The book viewer's figure menu ("Insere" on a book of one empty page) and sound menu.
  const auto livroFigura = [](const QString& t) {
    QList<books::PaginaLivro> paginas{books::PaginaLivro()};
    const bool feito = books::Men1(paginas, books::FigureInsert, t, 1, 0, 1).done;
    // The page's figure is read only when the menu reports done; it is then the file part of the
    // answer alone.
    return feito ? paginas[0].Figura : QStringLiteral("(refused)");
  };
  const auto livroSom = [](const QString& t) {
    // An empty sound from soundOfAnswer means the menu refused the answer.
    const QString s = books::soundOfAnswer(t);
    return s.isEmpty() ? QStringLiteral("(refused)") : s;
  };
  const auto jogoFigura = [](const QString& t) { return leitura(player::RetClip(t)); };
  const auto jogoSom = [](const QString& t) { return leitura(player::RetWav(t)); };
  const auto percursoFigura = [](const QString& t) {
    return leitura(player::InsereFigSom(t, player::TipoMidia::Figura));
  };
  const auto percursoSom = [](const QString& t) {
    return leitura(player::InsereFigSom(t, player::TipoMidia::Som));
  };
  // With the outline's clicks on 200 x 100 the region spans x 10 to 50 and y 20 to 90 in percent
  // from the bottom, so (30, 50) is inside and (60, 50) outside.
  const auto regiao = [](const QString& t) {
    return QStringLiteral("%1 %2").arg(pointInRegion(t, 30, 50) ? "dentro" : "fora",
                                       pointInRegion(t, 60, 50) ? "dentro" : "fora");
  };

  // quem labels a failure, resposta is the tool's raw text, leitor is how one caller reads it,
  // lido is what that caller must get.
  struct Caso {
    const char* quem;
    QString resposta;
    std::function<QString(const QString&)> leitor;
    QString lido;
  };
  const QList<Caso> casos = {
      {"lumbra figure, as given", figura, [](const QString& t) { return t; }, bolaGif + "\t9001"},
      {"lumbra figure, steering game", figura, jogoFigura, "bola|9001"},
      {"lumbra figure, steering game's sound field", figura, jogoSom, "(refused)"},
      {"lumbra figure, path", figura, percursoFigura, "bola|9001"},
      {"lumbra figure, path's sound field", figura, percursoSom, "(refused)"},
      {"lumbra figure, grid", figura, grade, "bola|9001|fundo"},
      {"lumbra figure, book", figura, livroFigura, bolaGif},
      {"lumbra figure, book's sound menu", figura, livroSom, "(refused)"},
      {"lumbra figure without a row", semLinha, jogoFigura, "casa|0"},
      {"lumbra sound, as given", som, [](const QString& t) { return t; }, bolaWav + "\t9101"},
      {"lumbra sound, steering game", som, jogoSom, "bola|9101"},
      {"lumbra sound, steering game's figure field", som, jogoFigura, "(refused)"},
      {"lumbra sound, path", som, percursoSom, "bola|9101"},
      {"lumbra sound, grid", som, grade, "bola|9101|sem fundo"},
      {"lumbra sound, book", som, livroSom, bolaWav},
      {"lumbra sound, book's figure menu", som, livroFigura, "(refused)"},
      {"quenda figure, as given", arquivo, [](const QString& t) { return t; }, bolaGif + "\t9001"},
      {"quenda other file, as given", outro, [](const QString& t) { return t; },
       inst.emMidia("Som/l/leia.TXT") + "\t0"},
      {"ravesk outline, as a region", contorno, regiao, "dentro fora"},
      {"cancel, steering game", nada, jogoFigura, "(refused)"},
      {"cancel, path", nada, percursoSom, "(refused)"},
      {"cancel, grid", nada, grade, "||sem fundo"},
      {"cancel, book", nada, livroFigura, "(refused)"},
      {"cancel, book's sound menu", nada, livroSom, "(refused)"},
  };
  // EXPECT rather than ASSERT reports every mismatching row in one run, each with its raw answer.
  for (const Caso& c : casos)
    EXPECT_EQ(c.leitor(c.resposta), c.lido) << c.quem << ": " << c.resposta.toStdString();
}

TEST(RespostasDosSeletores, TheFormatsParts) {
  // The extension, and only the extension, in capitals.
  EXPECT_EQ(seletor::respostaArquivo("/m/a.b/bola.gif", 7), "/m/a.b/bola.GIF\t7");
  EXPECT_EQ(seletor::respostaArquivo("/m/a.b/leia", 0), "/m/a.b/leia\t0");
  // A name that only starts with a dot has no extension and stays as written.
  EXPECT_EQ(seletor::respostaArquivo("C:\\m\\.oculto", 3), "C:\\m\\.oculto\t3");
  EXPECT_EQ(seletor::arquivoDaResposta("a.GIF\t12\tx"), "a.GIF");
  // Everything after the first tab is the code text, further tabs included.
  EXPECT_EQ(seletor::codigoDaResposta("a.GIF\t12\tx"), "12\tx");
  EXPECT_EQ(seletor::arquivoDaResposta("a.GIF"), "a.GIF");
  // Without a tab the whole text is the file and the code is empty.
  EXPECT_EQ(seletor::codigoDaResposta("a.GIF"), QString());
  // Percent, y from the bottom, one decimal, inside 0 to 100.
  const QSizeF s(300, 200);
  // For 300 x 200: (100, 50) becomes 33.3 and (200 - 50) / 200 = 75, and (-5, 250) gives -1.7 and
  // -25, both clamped to 0.
  EXPECT_EQ(
      seletor::respostaContorno({seletor::emPercentual({0, 0}, s), seletor::emPercentual({100, 50}, s),
                                 seletor::emPercentual({300, 200}, s), seletor::emPercentual({-5, 250}, s)}),
      "0/100&33.3/75&100/0&0/0");
  // No points give an empty answer, the same text a cancel leaves.
  EXPECT_EQ(seletor::respostaContorno({}), QString());
}

}  // namespace
}  // namespace tavelo
