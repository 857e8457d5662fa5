// The core's widget-free rules: answer records and result text, the feedback
// settings file, marks lines, modes, command-line items, the hot-key table,
// the serial pointer's packets and the time limit.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

#include "common/util/clock_text.h"
#include "player/core/answers/acoes.h"
#include "player/core/answers/config_retorno.h"
#include "player/core/answers/respostas.h"
#include "player/core/command_line.h"
#include "player/core/lesson/modos.h"
#include "player/core/panel/teclas.h"
#include "player/core/panel/tempo_limite.h"
#include "player/core/services/media_lookup.h"
#include "player/forms/panel/mouse_serial.h"

namespace tavelo::player {
namespace {

// Both records end in ";"; the name is added only when the third argument is nonzero, so "Ana"
// with 0 is dropped while "Rui" with 1 gives "7,E,Rui;". playerName keeps the text before " /".
TEST(AnswerText, RecordsAndResults) {
  EXPECT_EQ(answerRecord(12, true, 0, QString()), QStringLiteral("12,A;"));
  EXPECT_EQ(answerRecord(5, false, 0, QStringLiteral("Ana")), QStringLiteral("5,E;"));
  EXPECT_EQ(answerRecord(7, false, 1, QStringLiteral("Rui")), QStringLiteral("7,E,Rui;"));
  EXPECT_EQ(playerName(QStringLiteral("Ana /3B")), QStringLiteral("Ana"));
  EXPECT_EQ(playerName(QStringLiteral("Rui")), QStringLiteral("Rui"));

  struct Case {
    ResultData d;
    QString text;
  };
  // The expected texts show how the parts are laid out: answers, extra text, then the third field.
  // The fourth and fifth fields are added only when the fifth is nonzero, and then the fifth is
  // written one less (2 gives 1, 1 gives 0). A blank answers text drops out, but a blank extra
  // text stays, as in "; ;0".
  const Case cases[] = {
      {{QStringLiteral("12,A;5,E;"), QString(), 1, 0, 0, 1}, QStringLiteral("12,A;5,E;;;1")},
      {{QString(), QString(), 0, 0, 0, 1}, QStringLiteral(";;0")},
      {{QStringLiteral("3,A;"), QStringLiteral("Pontos=4"), 2, 9, 0, 2}, QStringLiteral("3,A;;Pontos=4;2")},
      {{QStringLiteral("7,E,Rui;"), QString(), 1, 3, 2, 2}, QStringLiteral("7,E,Rui;;;1;3;1")},
      {{QStringLiteral("7,A,Ana;"), QString(), 1, 3, 1, 1}, QStringLiteral("7,A,Ana;;;1;3;0")},
      {{QStringLiteral(" "), QStringLiteral(" "), 0, 0, 0, 1}, QStringLiteral("; ;0")},
  };
  for (const Case& c : cases) EXPECT_EQ(buildResult(c.d), c.text) << c.text.toStdString();
}

// Starting from non-default values shows which fields each reading resets and which it leaves
// alone.
TEST(FeedbackSettings, BlocksKeysAndKeptValues) {
  FeedbackSettings c;
  c.Inc_Reco = 2;
  c.Anima_Reco = 7;
  Le_Configuracao(QStringLiteral("[RECOMPENSA]\r\nMAX: 3\r\n"), c);
  EXPECT_EQ(c.Max_Reco, 3);
  EXPECT_EQ(c.Anima_Reco, -1);  // back to -1 at every reading
  EXPECT_EQ(c.Inc_Reco, 2);     // not named: kept

  // Block and key names match in any case, and keys and values are trimmed. Text before the first
  // block is skipped. "ANIMAÇÃO: n-text" fills entry n, but only the numbers 1 and 2 land here; 0
  // and 6 leave the count at 2. MAX inside the unknown block and the unknown key OUTRA change
  // nothing.
  Le_Configuracao(
      QStringLiteral("texto antes\r\n[acerto]\r\n inc_reco: 2.5 \r\nanimação: 2-TEMPO=3;ANIMAÇÃO=a,b\r\n"
                     "ANIMAÇÃO: 0-nada\r\nANIMAÇÃO: 6-nada\r\nANIMAÇÃO2: 1-x\r\n"
                     "[Erro]\nINC_PUNI: abc // comentário\n[PUNIÇÃO]\nSOM: buzina\n"
                     "[GERAIS]\nPATH: a;b;c\nMOUSE2: 2\nOUTRA: 9\n[DESCONHECIDO]\nMAX: 9\n"),
      c);
  EXPECT_EQ(c.Inc_Reco, 2);  // 2.5 rounds half to even
  EXPECT_EQ(c.Acoes_Acerto.quantidade, 2);
  EXPECT_EQ(c.Acoes_Acerto.entrada[2], QStringLiteral("TEMPO=3;ANIMAÇÃO=a,b"));
  EXPECT_EQ(c.Acoes_Acerto.entrada[1], QString());
  EXPECT_EQ(c.Acoes_Acerto2.quantidade, 1);
  // A value that is not a number, "abc" with a trailing comment, reads as 0.
  EXPECT_EQ(c.Inc_Puni, 0);
  EXPECT_EQ(c.Som_Puni, QStringLiteral("buzina"));
  EXPECT_EQ(c.Path_Figs, QStringLiteral("a;b;c"));
  // The count is the number of ";"-separated folders: "a;b;c" gives 3.
  EXPECT_EQ(c.N_Path_Figs, 3);
  EXPECT_EQ(c.Porta_Mouse2, 2);
  EXPECT_EQ(c.Max_Reco, 3);

  // Counts only grow; a "[" inside a value starts a new block.
  Le_Configuracao(QStringLiteral("[ACERTO]\nANIMAÇÃO: 1-um\n[RECOMPENSA]\nSOM: a[b]\nMAX: 4\n"), c);
  // Naming entry 1 again does not shrink the count of 2 from the earlier reading.
  EXPECT_EQ(c.Acoes_Acerto.quantidade, 2);
  EXPECT_EQ(c.Acoes_Acerto.entrada[1], QStringLiteral("um"));
  // The value is cut at "[", so "a[b]" stores only "a".
  EXPECT_EQ(c.Som_Reco, QStringLiteral("a"));
  EXPECT_EQ(c.Max_Reco, 3);  // MAX now sits in block "B"
}

// With no file at all, the reading fills in the defaults these checks list.
TEST(FeedbackSettings, AMissingFileReadsAsTheShippedDefault) {
  QTemporaryDir dir;
  FeedbackSettings c;
  Le_Configuracao_Arquivo(dir.filePath(QStringLiteral("ruvo.cfg")), c);
  EXPECT_EQ(c.Max_Reco, 5);
  EXPECT_EQ(c.Inc_Reco, 1);
  EXPECT_EQ(c.Inc_Puni, 1);
  EXPECT_EQ(c.Porta_Mouse2, 0);

  // A settings file that cannot be read (a folder of its name) is no empty
  // file: it reads as the default too, reward maximum included.
  QTemporaryDir outra;
  ASSERT_TRUE(QDir(outra.path()).mkdir(QStringLiteral("ruvo.cfg")));
  FeedbackSettings ilegivel;
  Le_Configuracao_Arquivo(outra.filePath(QStringLiteral("ruvo.cfg")), ilegivel);
  EXPECT_EQ(ilegivel.Max_Reco, 5);
  EXPECT_EQ(ilegivel.Inc_Reco, 1);
  EXPECT_EQ(ilegivel.Inc_Puni, 1);

  // A file that exists starts from zeroed fields, not from the defaults: INC_RECO is not named, so
  // it reads 0 rather than 1.
  QFile f(dir.filePath(QStringLiteral("ruvo.cfg")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[RECOMPENSA]\r\nMAX: 2\r\n[PUNI\xc7\xc3O]\r\nSOM: \xe9\r\n");  // Windows-1252
  f.close();
  FeedbackSettings d;
  Le_Configuracao_Arquivo(f.fileName(), d);
  EXPECT_EQ(d.Max_Reco, 2);
  EXPECT_EQ(d.Inc_Reco, 0);
  EXPECT_EQ(d.Som_Puni, QStringLiteral("é"));
}

// The settings file as a Linux editor saves it (UTF-8, with or without a byte
// order mark) or as the suite writes it (Windows-1252): the extra figure
// folder of "PATH" is read whole, and a figure in it is found.
struct Codificacao {
  const char* name;
  // Turns the settings text into the bytes written to the file.
  QByteArray (*codifica)(const QString&);
};

class FeedbackSettingsEncoding : public ::testing::TestWithParam<Codificacao> {};

TEST_P(FeedbackSettingsEncoding, AnExtraFigureFolderWithAccentsIsFound) {
  QTemporaryDir dir;
  // Accented folder names, so that decoding the file in the wrong encoding would change the PATH
  // value and the figure would not be found.
  const QString pasta = dir.filePath(QStringLiteral("home/joão/Mídia/Figuras"));
  ASSERT_TRUE(QDir().mkpath(pasta));
  QFile figura(pasta + QStringLiteral("/TIGRE.GIF"));
  ASSERT_TRUE(figura.open(QIODevice::WriteOnly));
  figura.write("GIF89a");
  figura.close();
  QFile f(dir.filePath(QStringLiteral("ruvo.cfg")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(
      GetParam().codifica(QStringLiteral("[GERAIS]\r\nPATH: %1\r\n[PUNIÇÃO]\r\nSOM: vaia\r\n").arg(pasta)));
  f.close();
  FeedbackSettings c;
  Le_Configuracao_Arquivo(f.fileName(), c);
  EXPECT_EQ(c.Path_Figs, pasta);
  EXPECT_EQ(c.N_Path_Figs, 1);
  EXPECT_EQ(c.Som_Puni, QStringLiteral("vaia"));
  // The figure is only in the PATH folder, not in "fig/" or "base/". cleanPath and the backslash
  // replacement let the lookup return either separator.
  EXPECT_EQ(
      QDir::cleanPath(QString(Caminho_Figura(QStringLiteral("TIGRE"), dir.filePath(QStringLiteral("fig/")),
                                             c.Path_Figs, dir.filePath(QStringLiteral("base/"))))
                          .replace(QLatin1Char('\\'), QLatin1Char('/'))),
      pasta + QStringLiteral("/TIGRE.GIF"));
}

// The Windows-1252 case uses toLatin1, which gives the same bytes for the accented letters in this
// path.
INSTANTIATE_TEST_SUITE_P(
    Files, FeedbackSettingsEncoding,
    ::testing::Values(Codificacao{"Utf8", [](const QString& t) { return t.toUtf8(); }},
                      Codificacao{"Utf8WithMark",
                                  [](const QString& t) { return "\xEF\xBB\xBF" + t.toUtf8(); }},
                      Codificacao{"Windows1252", [](const QString& t) { return t.toLatin1(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Items are split on ";" and keys match in any case. TEMPO sets the time for the next ANIMAÇÃO,
// and MCI becomes a sound step. Unknown keys and empty items are skipped, and values are trimmed:
// " sino " gives "sino".
TEST(FeedbackSettings, ActionTextSteps) {
  using P = ActionStep;
  EXPECT_EQ(actionSteps(QStringLiteral("TEMPO=3;MCI=viva;ANIMAÇÃO=a,b,c")),
            (QList<P>{{P::Som, "viva", 0}, {P::Animacao, "a,b,c", 3}}));
  // A time given after the animation comes too late for it.
  EXPECT_EQ(actionSteps(QStringLiteral("animação=a;tempo=2.6")), (QList<P>{{P::Animacao, "a", 0}}));
  EXPECT_EQ(actionSteps(QStringLiteral(";;OUTRA=1;MCI= sino ;")), (QList<P>{{P::Som, "sino", 0}}));
  EXPECT_TRUE(actionSteps(QString()).isEmpty());
}

// The time is written as hh:mm:ss.zzz, followed by the number right-aligned in eight characters. A
// file, when given, is added as " :arq=path", and every line ends in CRLF.
TEST(Marks, LineFormat) {
  const QTime t(14, 3, 27, 518);
  EXPECT_EQ(marksLine(t, 21, QString()), QStringLiteral("14:03:27.518      21\r\n"));
  EXPECT_EQ(marksLine(t, 30, QStringLiteral("c:\\s\\a.wav")),
            QStringLiteral("14:03:27.518      30 :arq=c:\\s\\a.wav\r\n"));
  EXPECT_EQ(marksLine(QTime(0, 0, 0, 7), 0, QString()), QStringLiteral("00:00:00.007       0\r\n"));
  // Nine digits do not fit in the eight-character field, so the field is filled with "#".
  EXPECT_EQ(marksLine(t, 123456789, QString()), QStringLiteral("14:03:27.518########\r\n"));
  // Eight digits fill the field exactly, so no space is left before them.
  EXPECT_EQ(marksLine(t, 12345678, QString()), QStringLiteral("14:03:27.51812345678\r\n"));
}

// The item shows the second field, then ",sub" when the sub field is non-empty and not "0", then
// "-" and whichever of the letters T, F and S are set.
TEST(Modes, ListItemsAndApplying) {
  EXPECT_EQ(modeItem({1, 1, false, false, false, QString()}), QStringLiteral("1"));
  EXPECT_EQ(modeItem({1, 1, false, false, false, QStringLiteral("0")}), QStringLiteral("1"));
  EXPECT_EQ(modeItem({1, 1, true, true, false, QStringLiteral("2")}), QStringLiteral("1,2-TF"));
  EXPECT_EQ(modeItem({1, 4, false, false, true, QString()}), QStringLiteral("4-S"));
  EXPECT_EQ(modeItem({1, 3, true, true, true, QString()}), QStringLiteral("3-TFS"));

  const QString lista = QStringLiteral("1;1,2-TF;4-S");
  EXPECT_EQ(modeItemCount(lista), 3);
  struct Case {
    int indice, submodo, modo, sub;
    const char* opcoes;
  };
  // The index counts from 1. A submode argument of 0 takes the item's own submode (2), while a
  // nonzero one such as 3 replaces it. Index 4 lies past the three items and gives zeros and no
  // options.
  const Case cases[] = {
      {1, 0, 1, 0, ""}, {2, 0, 1, 2, "TF"}, {2, 3, 1, 3, "TF"}, {3, 0, 4, 0, "S"}, {4, 0, 0, 0, ""}};
  for (const Case& c : cases) {
    const AppliedMode m = applyModeItem(lista, c.indice, c.submodo);
    EXPECT_EQ(m.modo, c.modo) << c.indice;
    EXPECT_EQ(m.subModo, c.sub) << c.indice;
    EXPECT_EQ(m.opcoes, QString::fromLatin1(c.opcoes)) << c.indice;
  }
}

// The lines are split on CRLF. The third line gives the first count, and "4;-1" gives the maximum
// and the punishment. "2=90" gives the player count and the time limit. In the seventh line each
// \x06 becomes a CRLF.
TEST(CommandLine, PlayersStateFile) {
  const QString texto = QStringLiteral("12\r\nx\r\n3\r\n4;-1\r\n2\r\n2=90\r\nAna\x06Rui\r\nEva");
  const PlayersStateFile e = readPlayersStateFile(texto);
  EXPECT_EQ(e.recompensas1, 3);
  EXPECT_EQ(e.maximo, 4);
  EXPECT_EQ(e.punicao, -1);
  EXPECT_EQ(e.recompensas2, 2);
  EXPECT_EQ(e.jogadores, 2);
  EXPECT_EQ(e.tempoLimite, 90);
  EXPECT_EQ(e.alunos1, QStringLiteral("Ana\r\nRui"));
  EXPECT_EQ(e.alunos2, QStringLiteral("Eva"));

  // "1" without "=" gives a time limit of 0, and an empty line leaves its count at 0.
  const PlayersStateFile um = readPlayersStateFile(QStringLiteral("1\r\n\r\n0\r\n-1\r\n0\r\n1"));
  EXPECT_EQ(um.jogadores, 1);
  EXPECT_EQ(um.tempoLimite, 0);
  EXPECT_EQ(um.maximo, -1);
  const PlayersStateFile vazio = readPlayersStateFile(QString());
  EXPECT_EQ(vazio.jogadores, 0);
  EXPECT_EQ(vazio.alunos1, QString());
}

// The 2129 text gives its path after "/AM:", with the leading space gone; a bare path is taken
// whole. In the line, the old "/AM:…old.mar" item is replaced by the 2129 text plus a space, which
// leaves two spaces on each side: "x" + " " + " /AM:…a.mar " + " /MT:".
TEST(CommandLine, MarksFileOf2129) {
  const QString texto = QStringLiteral(" /AM:c:\\m\\a.mar");
  EXPECT_EQ(marksFileOf2129(texto), QStringLiteral("c:\\m\\a.mar"));
  EXPECT_EQ(marksFileOf2129(QStringLiteral("/tmp/b.mar")), QStringLiteral("/tmp/b.mar"));
  const QString linha = QStringLiteral("/HOOK: /cnf:c:\\x /AM:c:\\m\\old.mar /MT:");
  const QString nova = commandLineAfter2129(linha, texto);
  EXPECT_EQ(nova, QStringLiteral("/HOOK: /cnf:c:\\x  /AM:c:\\m\\a.mar  /MT:"));
  bool mt = false;
  QString am;
  // The rewritten line is parsed back into items to check that AM holds the new path and that MT
  // survived.
  for (const LessonItem& i : lessonItems(nova)) {
    if (i.key == QLatin1String("AM")) am = i.value;
    mt = mt || i.key == QLatin1String("MT");
  }
  EXPECT_EQ(am, QStringLiteral("c:\\m\\a.mar"));
  EXPECT_TRUE(mt);

  // Only an item's "/AM" is replaced, never one inside a native path.
  struct Case {
    QString linha, nova;
  };
  // "/amostras" and "/AMOSTRAS" inside a path are not taken as items. A lowercase "/am:" is
  // replaced. With no AM item at all, the 2129 text and a space are appended.
  const Case cases[] = {
      {QStringLiteral("/HOOK: /cnf:/srv/amostras/c.txt /AM:/m/old.mar /MT:"),
       QStringLiteral("/HOOK: /cnf:/srv/amostras/c.txt  /AM:c:\\m\\a.mar  /MT:")},
      {QStringLiteral("/cnf:/srv/AMOSTRAS/c.txt /am:/m/old.mar"),
       QStringLiteral("/cnf:/srv/AMOSTRAS/c.txt  /AM:c:\\m\\a.mar ")},
      {QStringLiteral("/AM:/m/old.mar /MT:"), QStringLiteral(" /AM:c:\\m\\a.mar  /MT:")},
      {QStringLiteral("/HOOK: /cnf:/srv/amostras/c.txt"),
       QStringLiteral("/HOOK: /cnf:/srv/amostras/c.txt /AM:c:\\m\\a.mar ")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(commandLineAfter2129(c.linha, texto), c.nova) << c.linha.toStdString();
}

// The marks go to the path the 2129 names whatever the other items hold: a
// ".mar" inside a folder's name, a path through a folder "notas.marco", a
// second marks item. That path is the line's last (and only) marks file.
TEST(CommandLine, After2129TheMarksGoToTheNamedPath) {
  const QString texto = QStringLiteral(" /AM:c:\\m\\a.mar");
  // A folder name containing ".mar", an AM path through "notas.marco", a ".mar" in a DF path, and
  // two AM items in mixed case.
  const QString linhas[] = {
      QStringLiteral("/HOOK: /DS:c:\\sons.marinhos\\ /AM:c:\\m\\old.mar /MT:"),
      QStringLiteral("/HOOK: /AM:c:\\notas.marco\\old.mar /MT:"),
      QStringLiteral("/HOOK: /DF:/srv/figs.mar/ /MT:"),
      QStringLiteral("/HOOK: /AM:c:\\m\\um.mar /MT: /am:c:\\m\\dois.mar /DS:c:\\s"),
  };
  // After the rewrite there is exactly one AM item, and every other item keeps its place and its
  // whole value.
  for (const QString& linha : linhas) {
    const QString nova = commandLineAfter2129(linha, texto);
    QStringList marcas, outras;
    for (const LessonItem& i : lessonItems(nova))
      (i.key == QLatin1String("AM") ? marcas : outras) << i.key + QLatin1Char('=') + i.value;
    EXPECT_EQ(marcas, QStringList{QStringLiteral("AM=c:\\m\\a.mar")}) << nova.toStdString();
    // The other items are kept, values whole.
    QStringList antes;
    for (const LessonItem& i : lessonItems(linha))
      if (i.key != QLatin1String("AM")) antes << i.key + QLatin1Char('=') + i.value;
    EXPECT_EQ(outras, antes) << nova.toStdString();
  }
}

// A key code, whether the player is busy, the player count, and the expected action, consumption
// and position.
struct KeyCase {
  int codigo;
  bool ocupado;
  int jogadores;
  KeyAction acao;
  bool consome;
  int posicao;
};

// Names each table row in gtest's output.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << "key " << c.codigo << (c.ocupado ? " busy" : "") << " players " << c.jogadores;
}

class HotKeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(HotKeyTable, KeyStateGivesActionAndConsumption) {
  const KeyCase& c = GetParam();
  const HotKey t = hotKeyTable(c.codigo, c.ocupado, c.jogadores);
  EXPECT_EQ(t.acao, c.acao);
  EXPECT_EQ(t.consome, c.consome);
  EXPECT_EQ(t.posicao, c.posicao);
}

// keyCode gives F1 as 112, so 113 to 123 are F2 to F12. F12 stops the sound even when busy, while
// F2 and F11 do nothing when busy. Scroll Lock and the letters need a nonzero player count and are
// never consumed. Positions 1 to 9 follow the letter rows, Q to O and A to L, so P and Z fall
// outside.
INSTANTIATE_TEST_SUITE_P(Keys, HotKeyTable,
                         ::testing::Values(KeyCase{123, false, 0, KeyAction::ParaSom, true, 0},
                                           KeyCase{123, true, 0, KeyAction::ParaSom, true, 0},
                                           KeyCase{113, false, 0, KeyAction::Reinicia, true, 0},
                                           KeyCase{113, true, 0, KeyAction::Nenhuma, false, 0},
                                           KeyCase{114, false, 0, KeyAction::Proxima, true, 0},
                                           KeyCase{115, false, 0, KeyAction::Anterior, true, 0},
                                           KeyCase{116, false, 0, KeyAction::ModoAnterior, true, 0},
                                           KeyCase{117, false, 0, KeyAction::ModoSeguinte, true, 0},
                                           KeyCase{118, false, 0, KeyAction::LimpaRecompensas, true, 0},
                                           KeyCase{119, false, 0, KeyAction::Imprime, true, 0},
                                           KeyCase{120, false, 0, KeyAction::SubModoAbaixo, true, 0},
                                           KeyCase{121, false, 0, KeyAction::Encerra, true, 0},
                                           KeyCase{121, true, 2, KeyAction::Nenhuma, false, 0},
                                           KeyCase{122, false, 0, KeyAction::SubModoAcima, true, 0},
                                           KeyCase{112, false, 0, KeyAction::Nenhuma, false, 0},
                                           KeyCase{145, false, 0, KeyAction::Nenhuma, false, 0},
                                           KeyCase{145, false, 1, KeyAction::AlternaLinha2, false, 0},
                                           KeyCase{145, true, 1, KeyAction::Nenhuma, false, 0},
                                           KeyCase{'Q', false, 0, KeyAction::Nenhuma, false, 0},
                                           KeyCase{'Q', false, 1, KeyAction::EscolheJogador1, false, 1},
                                           KeyCase{'E', false, 2, KeyAction::EscolheJogador1, false, 3},
                                           KeyCase{'O', false, 2, KeyAction::EscolheJogador1, false, 9},
                                           KeyCase{'A', false, 1, KeyAction::EscolheJogador2, false, 1},
                                           KeyCase{'L', false, 1, KeyAction::EscolheJogador2, false, 9},
                                           KeyCase{'A', true, 1, KeyAction::Nenhuma, false, 0},
                                           KeyCase{'P', false, 1, KeyAction::Nenhuma, false, 0},
                                           KeyCase{'Z', false, 1, KeyAction::Nenhuma, false, 0}));

// Function keys map to 112 and up, letters to their uppercase character code, and a modifier alone
// to 0.
TEST(HotKeyTable, QtKeysMapToTheSuiteCodes) {
  EXPECT_EQ(keyCode(Qt::Key_F1), 112);
  EXPECT_EQ(keyCode(Qt::Key_F12), 123);
  EXPECT_EQ(keyCode(Qt::Key_ScrollLock), 145);
  EXPECT_EQ(keyCode(Qt::Key_E), 'E');
  EXPECT_EQ(keyCode(Qt::Key_PageDown), 34);
  EXPECT_EQ(keyCode(Qt::Key_Shift), 0);
}

// With the keypad flag, digits map to 96 to 105, plus to 107 and minus to 109. End, PageDown,
// Enter and F3 keep their usual codes with the flag. Without the flag, minus shares Insert's code,
// 45, and Shift does not change a digit's code.
TEST(HotKeyTable, EditingKeysAndTheKeypadHaveCodesOfTheirOwn) {
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    int code;
  };
  const Qt::KeyboardModifiers kp = Qt::KeypadModifier;
  const Case cases[] = {
      {Qt::Key_End, {}, 35},
      {Qt::Key_Home, {}, 36},
      {Qt::Key_Insert, {}, 45},
      {Qt::Key_Delete, {}, 46},
      {Qt::Key_Plus, {}, 43},
      {Qt::Key_Minus, {}, 45},
      {Qt::Key_Plus, kp, 107},
      {Qt::Key_Minus, kp, 109},
      {Qt::Key_0, {}, 48},
      {Qt::Key_9, {}, 57},
      {Qt::Key_0, kp, 96},
      {Qt::Key_1, kp, 97},
      {Qt::Key_9, kp, 105},
      {Qt::Key_End, kp, 35},
      {Qt::Key_Enter, kp, 13},
      {Qt::Key_PageDown, kp, 34},
      {Qt::Key_1, Qt::ShiftModifier, 49},
      {Qt::Key_F3, kp, 114},
  };
  for (const Case& c : cases) EXPECT_EQ(keyCode(c.key, c.mods), c.code) << c.key << " " << int(c.mods);
}

// Fewer than three bytes give no packet, and so does a first byte without the 0x40 bit that the
// encoder in AStrayByteCostsOnlyItself always sets.
TEST(SerialPointer, DecodesPackets) {
  struct Case {
    QByteArray bytes;
    std::optional<MousePacket> pacote;
  };
  const Case cases[] = {
      {QByteArray("\x4f\x3f\x01", 3), MousePacket{-1, -63, false}},
      {QByteArray("\x40\x00\x00", 3), MousePacket{0, 0, false}},
      {QByteArray("\x60\x00\x00", 3), MousePacket{0, 0, true}},
      {QByteArray("\x40\x05\x7f", 3), MousePacket{5, 127, false}},
      {QByteArray("\x43\x00\x00", 3), MousePacket{-64, 0, false}},
      {QByteArray("\x42\x00\x00", 3), MousePacket{-128, 0, false}},
      {QByteArray("\x4c\x00\x00", 3), MousePacket{0, -64, false}},
      {QByteArray("\x3f\x01\x01", 3), std::nullopt},
      {QByteArray("\x40\x01", 2), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(decodePacket(c.bytes), c.pacote) << c.bytes.toHex().toStdString();
}

// Port n is /dev/ttyS(n-1) unless TAVELO_COMn names another device. The variable is cleared before
// and after so that no other test sees it.
TEST(SerialPointer, PortDevice) {
  qunsetenv("TAVELO_COM3");
  EXPECT_EQ(serialPortDevice(3), QStringLiteral("/dev/ttyS2"));
  qputenv("TAVELO_COM3", "/dev/pts/9");
  EXPECT_EQ(serialPortDevice(3), QStringLiteral("/dev/pts/9"));
  qunsetenv("TAVELO_COM3");
}

// tique(60) returns true on its 61st call, and fracao then reads 0. After reinicia, one tick
// leaves 59/60. A limit of 0 ends on the first tick.
TEST(TimeLimit, FinishesAfterTheLimitAndStartsAgainEachLesson) {
  TimeLimit t;
  int ticks = 0;
  while (!t.tique(60)) ++ticks;
  EXPECT_EQ(ticks + 1, 61);
  EXPECT_EQ(t.fracao(60), 0.0);
  t.reinicia();
  EXPECT_FALSE(t.tique(60));
  EXPECT_DOUBLE_EQ(t.fracao(60), 59.0 / 60.0);

  TimeLimit zero;
  EXPECT_TRUE(zero.tique(0));
  EXPECT_EQ(zero.fracao(0), 0.0);
}

TEST(SerialPointer, AStrayByteCostsOnlyItself) {
  auto pacote = [](int x, int y, bool b) {
    QByteArray p(3, '\0');
    // First byte: 0x40, plus 0x20 for the button, plus y's bits 6 and 7 at bits 2 and 3 and x's at
    // bits 0 and 1. The next two bytes hold the low six bits of x and of y, so (3, 2, true) packs
    // as 0x60, 3, 2.
    p[0] = char(0x40 | (b ? 0x20 : 0) | (((y >> 6) & 3) << 2) | ((x >> 6) & 3));
    p[1] = char(x & 63);
    p[2] = char(y & 63);
    return p;
  };
  // Two stray bytes, a packet, one stray byte, a second packet, then the first two bytes of a
  // third packet.
  QByteArray recebido = QByteArray("\x05\x11", 2) + pacote(3, 2, true) + QByteArray("\x07", 1) +
                        pacote(1, 1, false) + pacote(5, 5, false).left(2);
  const QList<MousePacket> p = takePackets(recebido);
  ASSERT_EQ(p.size(), 2);
  EXPECT_EQ(p[0], (MousePacket{3, 2, true}));
  EXPECT_EQ(p[1], (MousePacket{1, 1, false}));
  EXPECT_EQ(recebido.size(), 2);  // the unfinished packet waits for the rest
  recebido += pacote(5, 5, false).mid(2);
  // The third byte completes the held packet, which comes out alone and empties the buffer.
  EXPECT_EQ(takePackets(recebido), (QList<MousePacket>{{5, 5, false}}));
  EXPECT_TRUE(recebido.isEmpty());
}

}  // namespace
}  // namespace tavelo::player
