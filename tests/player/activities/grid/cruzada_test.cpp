// The grid form run by the core in play: the start in each lesson type and
// mode, typing and the end button, restarts, a second lesson, figures and the
// play screen's buttons.
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "common/ui/f_editor.h"
#include "common/util/launcher.h"
#include "common/util/sound_device.h"
#include "common/util/twips.h"
#include "demo/catalogo.h"
#include "grade_fixture.h"
#include "support/x_tools.h"

namespace tavelo::player::grade::test {
namespace {

// Builds a two-word lesson with no size header, so the grid takes its default of 10 by 10. CASA
// runs across from cell 23 with its "!"-marked A given. LA runs down from cell 14, and its A falls
// on cell 24, the same given A.
LicaoGrade casa(int modo = 2) {
  LicaoGrade l;
  l.modo = modo;
  l.itens = {Item{QStringLiteral("C!ASA$23$2")}, Item{QStringLiteral("LA$14$1")}};
  return l;
}

// Sends one key click per character, converted through Latin-1.
void tecla(Cruzada& f, const QString& texto) {
  for (QChar c : texto) QTest::keyClick(&f, c.toLatin1());
}

using GradeEmJogo = GradeNoNucleo;

TEST_F(GradeEmJogo, StartsWithTheGridOfItsTypeAndMode) {
  LicaoGrade l = casa(2);
  l.documento = QStringLiteral("guia.htm");
  Cruzada& f = inicia(l);
  ASSERT_TRUE(f.loaded());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Palavras Cruzadas"));
  EXPECT_EQ(core_.coreState().Atividade_Carregada, QStringLiteral("CRUZADA"));
  // The picture's place and size are checked in twips converted to the form's pixels.
  EXPECT_EQ(f.PFundo->geometry(), twipsRect(240, 120, 8700, 6525));
  EXPECT_EQ(f.BtFim->pos(), twipsPoint(9120, 3180));
  EXPECT_TRUE(f.CmbModoExec->isVisible());
  EXPECT_EQ(f.CmbModoExec->currentIndex(), 1);
  EXPECT_TRUE(f.cmdEditor->isVisible());
  EXPECT_TRUE(f.CmdArquivos->isVisible());
  EXPECT_EQ(f.CmdArquivos->property("Tag").toString(), QStringLiteral("guia.htm"));
  // No size header was given: 10 rows times 10 columns gives the 100 cells.
  EXPECT_EQ(f.Linhas(), 10);
  EXPECT_EQ(f.Celulas(), 100);
  // Cell 23 holds CASA's C, while cell 22 is outside every word, so existe separates laid cells
  // from empty ones.
  EXPECT_TRUE(f.Letra.existe(23));
  EXPECT_FALSE(f.Letra.existe(22));
  EXPECT_FALSE(core_.coreState().Ocupado);
  EXPECT_FALSE(f.Iniciando);

  // Unloading hides the document button, so the second start begins without it.
  core_.Descarrega_Atividade();
  EXPECT_FALSE(f.CmdArquivos->isVisible());
  // Type 1 widens the picture to 11400 twips and moves the end button and mode list below it. Mode
  // 5 hides the mode list, and with no document the document button stays hidden.
  l.tipo = 1;
  l.documento.clear();
  l.modo = 5;
  Cruzada& larga = inicia(l);
  EXPECT_EQ(larga.PFundo->width(), pixels(11400));
  EXPECT_EQ(larga.BtFim->pos(), twipsPoint(3120, 6720));
  EXPECT_EQ(larga.CmbModoExec->pos(), twipsPoint(5855, 6720));
  EXPECT_FALSE(larga.CmbModoExec->isVisible());
  EXPECT_FALSE(larga.CmdArquivos->isVisible());
}

TEST_F(GradeEmJogo, TheCorrectionListSetsTheModeExceptInModeThree) {
  Cruzada& f = inicia(casa(1));
  EXPECT_EQ(f.CmbModoExec->currentIndex(), 0);
  // Choosing the third entry sets mode 4 both in the core and in the cell model.
  tavelo::test::chooseInList(tavelo::test::named<QComboBox>(f, QStringLiteral("CmbModoExec")), 2);
  EXPECT_EQ(core_.coreState().Modo, 4);
  EXPECT_EQ(f.Letra.modo(), 4);
  core_.Descarrega_Atividade();
  Cruzada& tres = inicia(casa(3));
  EXPECT_EQ(tres.CmbModoExec->currentIndex(), 1);
  // In mode 3 a choice from the list does not change the mode: the core stays at 3.
  tavelo::test::chooseInList(tavelo::test::named<QComboBox>(tres, QStringLiteral("CmbModoExec")), 0);
  EXPECT_EQ(core_.coreState().Modo, 3);
}

TEST_F(GradeEmJogo, TypedWordsAndTheEndButton) {
  Cruzada& f = inicia(casa(2));
  clicaCelula(f, 23);
  tecla(f, QStringLiteral("cas"));  // the given A refuses its character
  EXPECT_EQ(f.Letra.celula(24).texto, QStringLiteral("A"));
  // The c fills 23. The a typed over the given A leaves it unchanged, but the cursor still moves
  // on. The s then fills 25, so the cursor rests on the still empty 26.
  EXPECT_EQ(f.Letra.CelulaAtual, 26);
  aperta(f, "BtFim");  // cell 26 is empty
  // A wrong end adds an "E;" answer, paints the missing cell red and leaves the button enabled for
  // another try.
  EXPECT_EQ(core_.coreState().Respostas.right(2), QStringLiteral("E;"));
  EXPECT_EQ(f.Letra.celula(26).cor, Cor::Vermelho);
  EXPECT_TRUE(f.BtFim->isEnabled());
  // Filling 26 finishes CASA. The l at 14 then finishes LA, whose A is the given cell 24.
  tecla(f, QStringLiteral("a"));
  clicaCelula(f, 14);
  tecla(f, QStringLiteral("l"));
  aperta(f, "BtFim");
  // The grid judged right is the lesson done: it ends with both answers.
  ASSERT_EQ(hub_.count(MSG_PROXIMA), 1);
  // Both answers reach the next-lesson report in order: first the wrong end, then the right one.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,E;\\d+,A;;"))
                  .match(hub_.texts(MSG_PROXIMA).front())
                  .hasMatch())
      << hub_.texts(MSG_PROXIMA).front().toStdString();
  EXPECT_FALSE(f.loaded());

  // Busy: keys and the button do nothing.
  inicia(casa(2));
  ASSERT_TRUE(f.BtFim->isEnabled());
  const QString respostas = core_.coreState().Respostas;
  // While the core is busy, the typed z must leave cell 23 empty and the end must not add an
  // answer. The flag is cleared again before the test returns.
  core_.coreState().Ocupado = true;
  clicaCelula(f, 23);
  tecla(f, QStringLiteral("z"));
  EXPECT_TRUE(f.Letra.celula(23).texto.isEmpty());
  aperta(f, "BtFim");
  EXPECT_EQ(core_.coreState().Respostas, respostas);
  core_.coreState().Ocupado = false;
}

// The demo's "Marque as vogais" (mode 5), its vowels marked with the C of
// CASA by mistake: "Fim" paints only the C red and every vowel keeps its
// mark; one click takes the C's mark back, and the grid is judged right.
TEST_F(GradeEmJogo, MarkingTheVowelsAWrongEndChangesOnlyTheWrongCell) {
  const demo::Aula* vogais = demo::aula(9164);
  ASSERT_NE(vogais, nullptr);
  LicaoGrade l;
  // The lesson takes the demo's first mode entry, which must be 5.
  l.modo = vogais->modos.value(0).modo;
  ASSERT_EQ(l.modo, 5);
  // Piece 1 of the demo lesson is the size header and every other piece becomes an item, in order.
  for (const demo::Peca& p : vogais->pecas) {
    if (p.peca == 1)
      l.tamanho = p.texto;
    else
      l.itens << Item{p.texto};
  }
  Cruzada& f = inicia(l);
  const QList<int> vogaisDaGrade{13, 15, 33, 35, 53, 54, 74};
  // Cell 12, the C of CASA, is marked first, then the seven vowels.
  for (int celula : QList<int>{12} + vogaisDaGrade) clicaCelula(f, celula);
  aperta(f, "BtFim");
  EXPECT_EQ(core_.coreState().Respostas.right(2), QStringLiteral("E;"));
  EXPECT_EQ(f.Letra.celula(12).cor, Cor::Vermelho);
  // After the wrong end, the vowels keep their marks and the unmarked cells below stay white.
  for (int celula : vogaisDaGrade) EXPECT_TRUE(f.Letra.ehDada(celula)) << celula;
  for (int celula : {14, 32, 34, 52, 72, 73, 75})
    EXPECT_EQ(f.Letra.celula(celula).cor, Cor::Branco) << celula;
  // The wrong-end screen is saved among the test artefacts.
  const QImage tela = f.PFundo->grab().toImage();
  tela.save(tavelo::test::artefactsFolder(QStringLiteral("grid")) + QStringLiteral("/vogais_errada.png"));

  // A second click on the red cell removes its mark, and the cell turns light orange instead.
  clicaCelula(f, 12);
  EXPECT_EQ(f.Letra.celula(12).cor, Cor::LaranjaClaro);
  for (int celula : vogaisDaGrade) EXPECT_TRUE(f.Letra.ehDada(celula)) << celula;
  aperta(f, "BtFim");
  ASSERT_EQ(hub_.count(MSG_PROXIMA), 1);
  EXPECT_TRUE(hub_.texts(MSG_PROXIMA).front().contains(QStringLiteral(",E;")))
      << "the wrong end was not reported";
  EXPECT_TRUE(QRegularExpression(QStringLiteral(",A;;")).match(hub_.texts(MSG_PROXIMA).front()).hasMatch());
  EXPECT_FALSE(f.loaded());
}

TEST_F(GradeEmJogo, ModeTwoEmptiesTheRewardRowAtEveryStart) {
  for (int modo : {1, 2}) {
    Cruzada& f = inicia(casa(modo));
    // Two successes raise the first reward row to 2. Only a mode 2 restart brings it back to 0.
    // The row is reset by hand so each loop pass starts from 0.
    core_.Acerto(true);
    core_.Acerto(true);
    ASSERT_EQ(core_.coreState().Recompensas1, 2);
    core_.Reinicia_Atividade();
    EXPECT_TRUE(f.loaded());
    EXPECT_EQ(core_.coreState().Recompensas1, modo == 2 ? 0 : 2) << modo;
    core_.Descarrega_Atividade();
    core_.coreState().Recompensas1 = 0;
  }
}

TEST_F(GradeEmJogo, MarkOneIsWrittenOnceTheGridShows) {
  const QString marcas = pasta_.filePath(QStringLiteral("m.mar"));
  // The /AM: option names the file the marks are written to.
  Cruzada& f = inicia(casa(2), QStringLiteral(" /AM:") + marcas);
  EXPECT_TRUE(f.isVisible());
  clicaCelula(f, 23);
  tecla(f, QStringLiteral("c"));
  QTest::keyClick(&f, Qt::Key_Right);
  // Ending the lesson here makes the marks written so far readable in the file.
  core_.Interrompe_Aula();
  QFile arquivo(marcas);
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  QStringList codigos;
  // Lines end in CRLF, and each line's code starts after its first 12 characters.
  for (const QString& linha :
       QString::fromLatin1(arquivo.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    codigos << linha.mid(12).trimmed();
  EXPECT_EQ(codigos.value(0), QStringLiteral("1"));
  // The codes must hold 10, 11, 10 in a row, in that order.
  EXPECT_TRUE(codigos.join('|').contains(QStringLiteral("10|11|10"))) << codigos.join('|').toStdString();
}

TEST_F(GradeEmJogo, ARestartDrawsNewNumbersFromTheKeptTexts) {
  LicaoGrade l;
  l.modo = 2;
  l.itens = {Item{QStringLiteral("<RNM>1$1$2")}, Item{QStringLiteral("<OP+>1$6$2")},
             Item{QStringLiteral("<RNM>1$11$2")}, Item{QStringLiteral("<RES>1$21$2")}};
  // A fixed seed makes the first draw repeatable; a different seed is set before the restart.
  core_.services().random().fixSeed(1);
  Cruzada& f = inicia(l);
  // The drawn number is stored as piece text starting with "!". Opcao keeps the marker text, so a
  // restart can draw again from it.
  const QString primeiro = core_.Aula().Pecas(2, 1).Texto;
  EXPECT_TRUE(primeiro.startsWith(QLatin1Char('!'))) << primeiro.toStdString();
  EXPECT_EQ(core_.Aula().Pecas(2, 1).Opcao, QStringLiteral("<RNM>1$1$2"));
  // The sum is what the pupil types: its cells expect the digits.
  const Operacao& op = f.motor.Operacoes.at(1);
  EXPECT_EQ(op.Resultado, op.Num1 + op.Num2);
  // For example, a sum of 10512 has five digits, so its first digit is expected at cell 20 instead
  // of 21.
  const int inicio = op.Resultado > 9999 ? 20 : 21;  // a carry starts one cell earlier
  EXPECT_EQ(letraEsperada(f.Letra.celula(inicio).esperado), QString::number(op.Resultado).left(1));

  core_.services().random().fixSeed(2);
  core_.Reinicia_Atividade();
  EXPECT_NE(core_.Aula().Pecas(2, 1).Texto, primeiro);
  EXPECT_EQ(core_.Aula().Pecas(2, 1).Opcao, QStringLiteral("<RNM>1$1$2"));
  core_.services().random().release();
}

TEST_F(GradeEmJogo, TheClockMarkerKeepsItsTimeForTheRun) {
  LicaoGrade l;
  l.itens = {Item{QStringLiteral("<HOR>$1$2")}, Item{QStringLiteral("<V12;vou;fui;irei>$22$2")}};
  // The form is taken before the start, so its clock can be replaced and the time marker reads
  // 15:07.
  Cruzada& f = forma();
  f.relogio = [] { return QDateTime(QDate(2024, 5, 6), QTime(15, 7)); };
  inicia(l);
  EXPECT_EQ(core_.coreState().Hora_Marcada.time(), QTime(15, 7));
  // At that time the verb marker becomes the plain word irei, with its cell given as 21.
  EXPECT_EQ(core_.Aula().Pecas(3, 1).Texto, QStringLiteral("irei$21$2"));
  EXPECT_EQ(f.Letra.celula(1).texto, QStringLiteral("1"));
  // Another lesson without a clock still reads the kept time.
  LicaoGrade outra;
  outra.itens = {Item{QStringLiteral("<CHOR12>$5$2")}};
  inicia(outra);
  EXPECT_EQ(core_.Aula().Pecas(2, 1).Texto, QStringLiteral("Futuro$5$2"));
  // The clock is restored, so later tests read the real time.
  f.relogio = nullptr;
}

TEST_F(GradeEmJogo, ASecondLessonKeepsTheTypingDirection) {
  Cruzada& f = inicia(casa(2));
  // Clicking cell 24 and then cell 14 leaves the typing direction at 1.
  clicaCelula(f, 24);
  clicaCelula(f, 14);
  EXPECT_EQ(f.Letra.DirecaoAtual, 1);
  LicaoGrade outra;
  outra.itens = {Item{QStringLiteral("SOL$1$2")}};
  inicia(outra);
  EXPECT_EQ(f.Letra.DirecaoAtual, 1);
  // The new lesson resets the current cell to 0, keeps 24 as the previous cell, and lays only SOL.
  EXPECT_EQ(f.Letra.CelulaAtual, 0);
  EXPECT_EQ(f.Letra.CelulaAnterior, 24);
  EXPECT_TRUE(f.Letra.existe(1));
  EXPECT_FALSE(f.Letra.existe(23));
}

TEST_F(GradeEmJogo, AFigureClickPlaysItsOwnItemsSound) {
  DispositivoSomGravador mm;
  LicaoGrade l = casa(2);
  const QString bola = figura(QStringLiteral("bola.png"));
  const QString som = arquivo(QStringLiteral("bola.wav"), "RIFF");
  // A third item with no word, a figure, a sound and a rectangle.
  l.itens.append(Item{QString(), bola, som, QStringLiteral("25/75&50/50")});
  Cruzada& f = inicia(l);
  // Sound is turned on, so the figure's click sends a command to the recording device.
  core_.coreState().Placa_Som = true;
  // Figures are numbered by their item: the figure of item 3 is figure 3.
  ASSERT_EQ(f.NumFigs, 3);
  ASSERT_NE(f.Imagem[3], nullptr);
  EXPECT_EQ(f.Imagem[1], nullptr);
  EXPECT_EQ(f.Imagem[3]->parentWidget(), f.PFundo);
  // Every side is a quarter of the picture: 8700 / 4 = 2175 and 6525 / 4 = 1631.25 twips.
  EXPECT_EQ(f.Imagem[3]->geometry(), QRect(pixels(2175), pixels(1631.25), pixels(2175), pixels(1631.25)));
  EXPECT_FALSE(f.Imagem[3]->pixmap().isNull());
  ASSERT_GE(f.TamanhoFigSom(), 3);
  EXPECT_EQ(f.FigSom[3].Som, QStringLiteral("bola"));
  EXPECT_EQ(f.FigSom[3].CodFigura, 102);
  // Earlier commands are cleared, so only the click's commands are checked.
  mm.comandos.clear();
  QTest::mouseClick(f.Imagem[3], Qt::LeftButton);
  EXPECT_TRUE(mm.comandos.join('|').contains(QStringLiteral("bola.wav"), Qt::CaseInsensitive))
      << mm.comandos.join('|').toStdString();
}

TEST_F(GradeEmJogo, TheRunButtonAsksTheHubForTheAttachedLesson) {
  for (int anexa : {0, 9163}) {
    LicaoGrade l = casa(2);
    l.aulaAnexa = anexa;
    Cruzada& f = inicia(l);
    hub_.clear();
    aperta(f, "CmdExecuta");
    ASSERT_EQ(hub_.count(MSG_EXECUTA_AULA), 1);
    // With no attached lesson, the run button asks for 2610; otherwise it asks for the attached
    // code.
    EXPECT_EQ(hub_.texts(MSG_EXECUTA_AULA).front(),
              anexa == 0 ? QStringLiteral("2610") : QString::number(anexa));
  }
}

TEST_F(GradeEmJogo, TheDocumentButtonOpensOnlyADocumentOfTheTeachingFolder) {
  RecordingDocumentOpener abertos;
  const QString sistema = pasta_.filePath(QStringLiteral("sistema"));
  // The document folder lies under the system folder that TAVELO_SYSDIR names, and holds both an
  // htm file and a program.
  QDir().mkpath(sistema + QStringLiteral("/Tavelo2001/Arqs"));
  QFile guia(sistema + QStringLiteral("/Tavelo2001/Arqs/guia.htm"));
  ASSERT_TRUE(guia.open(QIODevice::WriteOnly));
  guia.write("<html></html>");
  guia.close();
  QFile programa(sistema + QStringLiteral("/Tavelo2001/Arqs/jogo.exe"));
  ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
  programa.close();
  qputenv("TAVELO_SYSDIR", sistema.toUtf8());
  // A lesson with a document, so that its button shows; each case names another.
  LicaoGrade l = casa(2);
  l.documento = QStringLiteral("guia.htm");
  Cruzada& f = inicia(l);
  // A program, a parent-folder name, an empty tag and a missing file: none of them may open.
  for (const char* tag : {"jogo.exe", "..", "", "nada.htm"}) {
    f.CmdArquivos->setProperty("Tag", QString::fromUtf8(tag));
    tavelo::test::clickThrough(tavelo::test::named(f, QStringLiteral("CmdArquivos")));
  }
  EXPECT_TRUE(abertos.opened.isEmpty()) << abertos.opened.join('|').toStdString();
  // A full path from another folder opens the file of the same name in the document folder.
  f.CmdArquivos->setProperty("Tag", QStringLiteral("C:\\outra\\pasta\\guia.htm"));
  tavelo::test::clickThrough(tavelo::test::named(f, QStringLiteral("CmdArquivos")));
  ASSERT_EQ(abertos.opened.size(), 1);
  EXPECT_TRUE(abertos.opened.front().endsWith(QStringLiteral("/Tavelo2001/Arqs/guia.htm")));
  // The variable is removed, so later tests do not see this test's folder.
  qunsetenv("TAVELO_SYSDIR");
}

TEST_F(GradeEmJogo, TheEditorButtonShowsTheCellEditorOnTop) {
  Cruzada& f = inicia(casa(2));
  aperta(f, "cmdEditor");
  ASSERT_TRUE(f.editor);
  EXPECT_TRUE(f.editor->isVisible());
  // The editor is neither modal nor hidden behind the form.
  EXPECT_FALSE(f.editor->isModal());
  EXPECT_TRUE(f.editor->windowFlags() & Qt::WindowStaysOnTopHint);
}

// The scratch editor is the lesson's: when the lesson goes, it goes too, and
// leaves no window to keep the player running after the script.
TEST_F(GradeEmJogo, TheCellEditorGoesWithTheLesson) {
  Cruzada& f = inicia(casa(2));
  aperta(f, "cmdEditor");
  ASSERT_TRUE(f.editor);
  const QPointer<lesson::f_Editor> editor = f.editor;
  ASSERT_TRUE(editor->isVisible());
  core_.Descarrega_Atividade();
  // QPointer becomes null if the editor was deleted; an editor that still exists must at least be
  // hidden.
  EXPECT_TRUE(editor.isNull() || !editor->isVisible()) << "the editor stayed";
}

TEST_F(GradeEmJogo, LessonsItCannotTakeAreRefusedOrShownWithoutCells) {
  LicaoGrade grande = casa(2);
  // A 200 by 200 grid is too large: the start is refused, and a message that names CRUZADA is
  // shown.
  grande.tamanho = QStringLiteral("200/200");
  Cruzada& f = inicia(grande);
  EXPECT_FALSE(f.loaded());
  ASSERT_FALSE(caixas_.shown().isEmpty());
  EXPECT_TRUE(caixas_.shown().back().prompt.contains(QStringLiteral("CRUZADA")));
  QTest::qWait(20);  // the refusal moves on to the hub's next lesson

  // A background that is not a picture, a word outside the grid, a figure with
  // no rectangle: the grid shows what it can.
  LicaoGrade ruim = casa(2);
  // A background that is not a picture leaves PFundo with no picture.
  ruim.fundo = arquivo(QStringLiteral("fundo.gif"), "not a picture");
  // A word at cell 999, a rectangle that does not parse, and an item made only of separators.
  ruim.itens.append(
      Item{QStringLiteral("LONGE$999$2"), figura(QStringLiteral("x.png")), QString(), QStringLiteral("abc")});
  ruim.itens.append(Item{QStringLiteral("$$$")});
  Cruzada& g = inicia(ruim);
  EXPECT_TRUE(g.loaded());
  EXPECT_TRUE(g.PFundo->picture().isNull());
  // Only the cells of CASA and LA are laid, so the highest created cell stays 26.
  EXPECT_EQ(g.Letra.maiorCriada(), 26);
  EXPECT_EQ(g.NumFigs, 3);  // the figure of item 3
  aperta(g, "BtFim");
  // The end still judges the grid, and with nothing typed the answer is wrong.
  EXPECT_EQ(core_.coreState().Respostas.right(2), QStringLiteral("E;"));
}

}  // namespace
}  // namespace tavelo::player::grade::test
