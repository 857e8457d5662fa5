// The core's dispatcher and lists: levels set by each reply, the item buttons
// and their grid, one-item levels chained inside one reply, the block's single
// script button, level options and stories, what reaches the teacher's
// windows, a reply that comes while a box is open, and a run started without a pupil.
#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "common/util/msgbox.h"
#include "support/wait.h"
#include "tests/lessons/nucleo_teste.h"

namespace tavelo::lessons {
namespace {

using teste::itens;
using teste::lista;
using teste::Nucleo;

struct CasoNivel {
  quint32 codigo;
  int nivel;
  const char* tipo;
  const char* codigoNivel;
};

class SiltraNivelDaResposta : public testing::TestWithParam<CasoNivel> {};

TEST_P(SiltraNivelDaResposta, SetsTheLevelCaptionAndCode) {
  const CasoNivel& c = GetParam();
  Nucleo n;
  n.recebe(c.codigo,
           c.codigo == MSG_LISTA_NIVEIS ? QStringLiteral("1\tN1\t\t\t1\r\n2\tN2\t\t\t2\r\n") : itens(1, 2));
  EXPECT_EQ(n.core.registro().nivel, c.nivel);
  EXPECT_EQ(n.tela().tipo, QString::fromUtf8(c.tipo));
  EXPECT_EQ(n.estado().nivelAtual, QString::fromUtf8(c.codigoNivel));
  EXPECT_EQ(n.tela().tipoTag, QString::number(c.nivel));
}

INSTANTIATE_TEST_SUITE_P(Siltra, SiltraNivelDaResposta,
                         testing::Values(CasoNivel{MSG_LISTA_DISCIPLINAS, 1, "Disciplinas:", "Disc"},
                                         CasoNivel{MSG_LISTA_PROJETOS, 2, "Projetos:", "Proj"},
                                         CasoNivel{MSG_LISTA_TOPICOS, 3, "Tópicos:", "Top"},
                                         CasoNivel{MSG_LISTA_TEMAS, 4, "Temas:", "Tema"},
                                         CasoNivel{MSG_LISTA_NIVEIS, 5, "Niveis:", "Nivel"},
                                         CasoNivel{MSG_LISTA_DISC_ROTEIRO, 6, "Disciplinas:", "Disciplina"},
                                         CasoNivel{MSG_LISTA_ROTEIROS, 7, "Roteiros:", "Rot"}));

TEST(SiltraDespachante, The2096SetsLevelEightAndDrawsNothingAndOtherCodesDrawAtTheLevelKept) {
  Nucleo n;
  n.recebe(MSG_LISTA_TEMAS, itens(41, 3));
  n.recebe(MSG_SELECIONA_ROTEIROS, itens(1, 5));
  EXPECT_EQ(n.core.registro().nivel, 8);
  EXPECT_EQ(n.visiveis(), 3);
  EXPECT_EQ(n.tela().tipo, QStringLiteral("Temas:"));
  // A code the runner does not know draws a list of the level last set, which is now 8: nothing.
  n.recebe(2060, itens(1, 4));
  EXPECT_EQ(n.visiveis(), 3);
  n.recebe(MSG_LISTA_TEMAS, itens(41, 2));
  n.recebe(2060, itens(50, 4));
  EXPECT_EQ(n.visiveis(), 4);
  EXPECT_EQ(n.tela().botoes[3].codigo, QStringLiteral("53"));
}

TEST(SiltraDespachante, NothingIsDrawnBeforeTheFirstListAndAOneCharacterReplyKeepsTheButtons) {
  Nucleo n;
  n.recebe(2060, itens(1, 3));
  EXPECT_EQ(n.visiveis(), 0);
  EXPECT_EQ(n.core.registro().nivel, 0);
  n.recebe(MSG_LISTA_DISCIPLINAS, itens(11, 3));
  n.recebe(MSG_LISTA_PROJETOS, QStringLiteral("x"));
  EXPECT_EQ(n.core.registro().nivel, 2);
  EXPECT_EQ(n.visiveis(), 3);
  EXPECT_EQ(n.tela().tipo, QStringLiteral("Disciplinas:"));
}

TEST(SiltraDespachante, TeacherWindowsGetTheirReplies) {
  Nucleo n;
  const int bloco = n.core.canal().novoDono();
  n.gerente.calcula = [](quint32, const QString&) { return QList<QPair<quint32, QString>>{}; };  // busy
  ASSERT_NE(n.core.canal().pede(bloco, MSG_HISTORICO_ZUDUDO, QStringLiteral("1\t100\t1\t\t100\r\n")), 0);
  n.recebe(MSG_HISTORICO, QStringLiteral("h"));
  n.chega(MSG_HISTORICO_ZUDUDO, QStringLiteral("z"));
  n.chega(MSG_HISTORICO_ZUDUDO, QStringLiteral("nobody's"));  // no block list asked for it
  n.recebe(MSG_LISTA_CURSOS, QStringLiteral("c"));
  n.recebe(MSG_NOMES_DISCIPLINAS, QStringLiteral("d"));
  n.chega(MSG_ROTEIROS_DISCIPLINA, QStringLiteral("r"));  // no sheet asked for it
  n.recebe(MSG_MANUAIS_JOGOS, QStringLiteral("m"));
  // The manager could not read the rows asked for: no list.
  n.recebe(MSG_MANUAIS_JOGOS, RespostaSemLeitura);
  EXPECT_EQ(n.janelas.chamadas,
            QStringList({"CarregaLst:h", QStringLiteral("MontaListaBlocos:%1:z").arg(bloco),
                         "CompletaCmbCursos:c", "CompletaLstDisc:d", "CompletaLstManual:m"}));
  // Without the windows the same messages are taken and dropped.
  n.core.setJanelas(nullptr);
  EXPECT_TRUE(n.core.TrataWM_COPYDATA(1, MSG_HISTORICO, QStringLiteral("h")));
}

// Every reply code the runner's requests are answered with (found from the
// requests themselves): one that no request owes (a manager's stray message)
// is taken and fills nothing, neither the tree shown nor a teacher's window;
// the same reply owed is handled.
TEST(SiltraDespachante, AReplyNoRequestOwesFillsNothingWhateverItsCode) {
  int respostas = 0;
  for (quint32 pedido = MSG_PRIMEIRA; pedido <= MSG_ULTIMA; ++pedido) {
    const quint32 codigo = CanalGerente::respostaDe(pedido, QStringLiteral("0\tClick"));
    if (codigo == 0) continue;
    ++respostas;
    SCOPED_TRACE(codigo);
    Nucleo n;
    n.recebe(MSG_LISTA_TEMAS, itens(41, 3));
    ASSERT_EQ(n.visiveis(), 3);
    n.janelas.chamadas.clear();
    EXPECT_TRUE(n.core.TrataWM_COPYDATA(1, codigo, itens(1, 5)));
    EXPECT_EQ(n.core.registro().codigo, quint32(MSG_LISTA_TEMAS));
    EXPECT_EQ(n.visiveis(), 3);
    EXPECT_EQ(n.tela().tipo, QStringLiteral("Temas:"));
    EXPECT_EQ(n.tela().botoes[0].codigo, QStringLiteral("41"));
    EXPECT_EQ(n.janelas.chamadas, QStringList());
    n.recebe(codigo, itens(1, 5));
    EXPECT_EQ(n.core.registro().codigo, codigo) << "owed, the same reply is handled";
  }
  EXPECT_GT(respostas, 0);
}

// The sheets' replies go by the manager's order: each part to the sheet whose
// request is first in line when it comes, the empty text ending that request.
// A request the manager did not take owes nothing; a reply nobody asked for,
// or one that comes inside another request's send, fills only its own sheet.
TEST(SiltraDespachante, EachSheetsReplyGoesToTheSheetThatAskedForIt) {
  Nucleo n;
  n.gerente.calcula = [](quint32, const QString&) { return QList<QPair<quint32, QString>>{}; };  // busy
  CanalGerente& canal = n.core.canal();
  const int a = canal.novoDono();
  const int b = canal.novoDono();
  const auto pede = [&](int dono, const char* texto) {
    return canal.pede(dono, MSG_ROTEIROS_DISCIPLINA, QString::fromLatin1(texto), CaptionPrefixo, false) != 0;
  };
  ASSERT_TRUE(pede(a, "0\r\nA1"));
  ASSERT_TRUE(pede(a, "0\r\nA2"));
  n.gerente.presente = false;
  EXPECT_FALSE(pede(b, "0\r\nX"));
  n.gerente.presente = true;
  // The manager, free, answers A1 inside the send of B's request, and B's after it.
  n.gerente.calcula = [&](quint32 codigo, const QString& texto) {
    QList<QPair<quint32, QString>> r;
    if (!texto.endsWith("B")) return r;
    for (const char* t : {"a1", "", "a2 parte 1", "a2 parte 2", "", "b"})
      r.append({codigo, QString::fromLatin1(t)});
    return r;
  };
  ASSERT_TRUE(pede(b, "0\r\nB"));
  n.chega(MSG_ROTEIROS_DISCIPLINA, QStringLiteral("nobody's"));
  EXPECT_EQ(n.janelas.chamadas, (QStringList{QStringLiteral("MontaPlanilhaDisciplina:%1:a1").arg(a),
                                             QStringLiteral("MontaPlanilhaDisciplina:%1:").arg(a),
                                             QStringLiteral("MontaPlanilhaDisciplina:%1:a2 parte 1").arg(a),
                                             QStringLiteral("MontaPlanilhaDisciplina:%1:a2 parte 2").arg(a),
                                             QStringLiteral("MontaPlanilhaDisciplina:%1:").arg(a),
                                             QStringLiteral("MontaPlanilhaDisciplina:%1:b").arg(b),
                                             QStringLiteral("MontaPlanilhaDisciplina:%1:").arg(b)}));
}

TEST(SiltraBotoes, SevenItemsMakeASecondRowAndListPictures) {
  Nucleo n;
  QList<QStringList> linhas;
  for (int k = 1; k <= 7; ++k)
    linhas << QStringList{QString::number(k), QStringLiteral("Item %1").arg(k),
                          QStringLiteral("c:\\f%1.gif").arg(k), QStringLiteral("c:\\s%1.WAV").arg(k)};
  n.recebe(MSG_LISTA_TEMAS, lista(linhas));
  ASSERT_EQ(n.visiveis(), 7);
  const auto& b = n.tela().botoes;
  EXPECT_EQ(QPoint(b[5].esquerda, b[5].topo), QPoint(500 + 5 * 1815, 600));
  EXPECT_EQ(QPoint(b[6].esquerda, b[6].topo), QPoint(500, 2215));
  EXPECT_EQ(b[6].nome, QStringLiteral("Item 7"));
  EXPECT_EQ(b[6].som, QStringLiteral("c:\\s7.WAV"));
  EXPECT_FALSE(n.tela().progressoVisivel);
  EXPECT_EQ(n.tela().progressoMaximo, 7 + 3);
  EXPECT_TRUE(n.estado().listaFiguras.startsWith(QStringLiteral("c:\\f1.gif;c:\\f2.gif;")));
  // A shorter list hides the surplus and keeps the buttons for later.
  n.recebe(MSG_LISTA_TEMAS, lista({{"8", "Oito", "", ""}, {"9", "Nove", "", ""}}));
  EXPECT_EQ(n.visiveis(), 2);
  EXPECT_EQ(n.tela().botoes.size(), 7);
  EXPECT_EQ(n.estado().listaFiguras, QStringLiteral(";;"));
}

TEST(SiltraBotoes, OneItemLevelsAreChosenInsideOneReplyUpToTheScriptList) {
  Nucleo n;
  // Every level below the first has one item; the level options have one row.
  n.gerente.respostas = {{MSG_LISTA_PROJETOS, itens(21, 1, "Projeto")},
                         {MSG_LISTA_TOPICOS, itens(31, 1, "Tópico")},
                         {MSG_LISTA_TEMAS, itens(41, 1, "Tema")},
                         {MSG_LISTA_NIVEIS, QStringLiteral("51\tN3\tc:\\n3.gif\tc:\\n3.WAV\t3\r\n")},
                         {MSG_LISTA_DISC_ROTEIRO, itens(61, 1, "Disciplina")},
                         {MSG_LISTA_ROTEIROS, itens(71, 1, "Roteiro")}};
  n.recebe(MSG_LISTA_DISCIPLINAS, itens(11, 2, "Disciplina"));
  n.core.Botao_Click(1);
  QStringList pedidos;
  for (const auto& p : n.gerente.pedidos) pedidos << QStringLiteral("%1:%2").arg(p.codigo).arg(p.texto);
  EXPECT_EQ(pedidos, QStringList({"2090:12", "2091:12;21", "2092:12;21;31", "2093:12;21;31;41",
                                  "2094:12;21;31;41;51", "2095:12;21;31;41;51;61"}));
  // The single script is shown, not run; every level above it is in the breadcrumb.
  EXPECT_EQ(n.tela().tipo, QStringLiteral("Roteiros:"));
  EXPECT_EQ(n.visiveis(), 1);
  EXPECT_EQ(n.tela().botoes[0].codigo, QStringLiteral("71"));
  EXPECT_EQ(n.sequenciaVisivel(),
            QStringList({"Disciplina:Disciplina 12", "Projeto:Projeto 21", "Tópico:Tópico 31", "Tema:Tema 41",
                         "Nivel:N3", "Disciplina:Disciplina 61"}));
  EXPECT_EQ(n.tela().seq[4].figura, QStringLiteral("c:\\n3.gif"));
  EXPECT_EQ(n.tela().seq[4].tag, QStringLiteral("5|c:\\n3.gif"));
  EXPECT_EQ(n.tela().seq[4].som, QStringLiteral("c:\\n3.WAV"));
  EXPECT_FALSE(n.tela().frameVisivel);
  EXPECT_TRUE(n.tela().picMainVisivel);
  EXPECT_FALSE(n.tela().ampulheta);
}

TEST(SiltraBotoes, ABlocksScriptButtonRunsItsScriptAndAnEmptyReplyMakesNone) {
  Nucleo n;
  n.estado().aluno = 10;  // the manager logs the run: no question first
  n.recebe(MSG_LISTA_TEMAS, itens(41, 3));
  n.recebe(MSG_AULAS_ROTEIRO, QStringLiteral("9001\tAche a figura\tc:\\premio.gif\tc:\\parabens.WAV\r\n"));
  EXPECT_EQ(n.core.registro().nivel, 4);
  EXPECT_EQ(n.tela().tipo, QStringLiteral("Temas:"));
  EXPECT_EQ(n.estado().nivelAtual, QStringLiteral("Rot"));
  ASSERT_EQ(n.visiveis(), 1);
  EXPECT_EQ(QPoint(n.tela().botoes[0].esquerda, n.tela().botoes[0].topo), QPoint(500, 600));
  EXPECT_EQ(n.estado().listaFiguras, QStringLiteral("c:\\premio.gif;"));
  n.core.Botao_Click(0);
  EXPECT_EQ(n.gerente.textos(MSG_EXECUTA_ROTEIRO), QStringList{"9001"});
  EXPECT_EQ(n.estado().ultimoRoteiroFigura, QStringLiteral("c:\\premio.gif"));
  EXPECT_EQ(n.janelas.nomeUltimo, QStringLiteral("Ache a figura"));
  EXPECT_EQ(n.sequenciaVisivel(), QStringList());

  n.recebe(MSG_AULAS_ROTEIRO, QString());
  n.recebe(MSG_AULAS_ROTEIRO, QStringLiteral("\r\n"));
  EXPECT_EQ(n.visiveis(), 1);
  EXPECT_EQ(n.tela().botoes[0].codigo, QStringLiteral("9001"));
}

TEST(SiltraBotoes, RightClickAddsAScriptToTheBlockOnlyWhileItsRegisterIsOpen) {
  Nucleo n;
  n.recebe(MSG_LISTA_ROTEIROS, itens(71, 2, "Roteiro"));
  n.core.Botao_MouseDown(1, true);
  EXPECT_TRUE(n.janelas.linhasBloco.isEmpty());
  n.janelas.bloco = true;
  n.core.Botao_MouseDown(1, false);
  n.core.Botao_MouseDown(1, true);
  EXPECT_EQ(n.janelas.linhasBloco, QStringList{"Roteiro 72\t\t\t\t\t72"});
  n.recebe(MSG_LISTA_TEMAS, itens(41, 2));
  n.core.Botao_MouseDown(0, true);
  EXPECT_EQ(n.janelas.linhasBloco.size(), 1);
}

struct SiltraOpcoes : testing::Test {
  Nucleo n;
  void SetUp() override {
    n.recebe(MSG_LISTA_TEMAS, itens(41, 2));
    n.core.Botao_Click(0);  // a theme: the breadcrumb holds level 4
    n.gerente.pedidos.clear();
  }
};

TEST_F(SiltraOpcoes, OptionsAndTheStoryButtonShowInTheFrame) {
  n.recebe(MSG_LISTA_NIVEIS, QStringLiteral("51\tN1\tc:\\n1.gif\t\t1\r\n52\tN2\tc:\\n2.gif\t\t2\r\n"
                                            "59\tAP\tc:\\ap.gif\tc:\\ap.WAV\t9\r\n"));
  const TelaSiltra& t = n.tela();
  EXPECT_TRUE(t.frameVisivel);
  EXPECT_TRUE(t.dif[0].visivel && t.dif[1].visivel);
  EXPECT_EQ(t.dif[1].caption, QStringLiteral("2"));
  EXPECT_EQ(t.dif[1].dica, QStringLiteral("N2"));
  EXPECT_EQ(t.dif[1].tag, QStringLiteral("52;c:\\n2.gif;"));
  EXPECT_FALSE(t.dif[2].visivel);
  EXPECT_EQ(t.fbVisivel, (std::array<bool, 3>{true, true, true}));
  EXPECT_TRUE(t.estoriaVisivel);
  EXPECT_EQ(t.estoriaTag, QStringLiteral("59"));
  EXPECT_EQ(n.estado().listaFiguras, QStringLiteral("c:\\ap.gif;c:\\n1.gif;c:\\n2.gif;"));
  EXPECT_TRUE(n.gerente.pedidos.isEmpty());

  // The designed pictures do nothing; the story asks for its scripts' disciplines.
  n.core.FB_Click(0);
  n.core.FB_Click(1);
  EXPECT_TRUE(n.gerente.pedidos.isEmpty());
  n.core.FB_Click(2);
  EXPECT_EQ(n.gerente.textos(MSG_LISTA_DISC_ROTEIRO), QStringList{"0;0;0;41;59"});
  EXPECT_FALSE(t.frameVisivel);
  EXPECT_FALSE(t.estoriaVisivel);
  EXPECT_EQ(t.seq[4].nome, QStringLiteral("AP"));
  EXPECT_EQ(t.seq[4].figura, QStringLiteral("c:\\ap.gif"));
}

TEST_F(SiltraOpcoes, ChoosingAnOptionFillsTheBreadcrumbAndAsksTheNextLevel) {
  n.recebe(MSG_LISTA_NIVEIS,
           QStringLiteral("51\tN1\tc:\\n1.gif\t\t1\r\n52\tN2\tc:\\n2.gif\tc:\\n2.WAV\t2\r\n"));
  EXPECT_FALSE(n.tela().fbVisivel[2]);
  EXPECT_FALSE(n.tela().estoriaVisivel);
  EXPECT_TRUE(n.tela().fbVisivel[0] && n.tela().fbVisivel[1]);
  n.core.Dif_Click(1);
  EXPECT_EQ(n.gerente.textos(MSG_LISTA_DISC_ROTEIRO), QStringList{"0;0;0;41;52"});
  EXPECT_EQ(n.tela().seq[4].tag, QStringLiteral("5|c:\\n2.gif"));
  EXPECT_EQ(n.tela().seq[4].som, QStringLiteral("c:\\n2.WAV"));
  EXPECT_FALSE(n.tela().frameVisivel);
  EXPECT_TRUE(n.tela().picMainVisivel);
}

TEST_F(SiltraOpcoes, ASingleRowIsChosenAtOnceAndAStoryRowChoosesTheStory) {
  n.recebe(MSG_LISTA_NIVEIS, QStringLiteral("53\tN3\tc:\\n3.gif\t\t3\r\n"));
  EXPECT_EQ(n.gerente.textos(MSG_LISTA_DISC_ROTEIRO), QStringList{"0;0;0;41;53"});
  EXPECT_FALSE(n.tela().dif[2].visivel);
  EXPECT_EQ(n.tela().seq[4].figura, QStringLiteral("c:\\n3.gif"));
  n.gerente.pedidos.clear();
  n.recebe(MSG_LISTA_NIVEIS, QStringLiteral("59\tAP\tc:\\ap.gif\t\t9\r\n"));
  EXPECT_EQ(n.gerente.textos(MSG_LISTA_DISC_ROTEIRO), QStringList{"0;0;0;41;59"});
}

TEST_F(SiltraOpcoes, RowsNumberedOutsideOneToNinePlaceNothing) {
  n.recebe(MSG_LISTA_NIVEIS, QStringLiteral("50\tN0\tc:\\n0.gif\t\t0\r\n51\tN1\tc:\\n1.gif\t\t1\r\n"
                                            "60\tNX\tc:\\nx.gif\t\t10\r\n"));
  EXPECT_EQ(n.estado().listaFiguras, QStringLiteral("c:\\n1.gif;"));
  int visiveis = 0;
  for (const BotaoOpcao& d : n.tela().dif) visiveis += d.visivel;
  EXPECT_EQ(visiveis, 1);
  // A single row that places nothing chooses nothing.
  n.recebe(MSG_LISTA_NIVEIS, QStringLiteral("60\tNX\t\t\t12\r\n"));
  EXPECT_TRUE(n.gerente.pedidos.isEmpty());
}

// The manager as the transport brings its replies: through the program's
// door (recebe), inside the request's send.
struct GerentePelaPorta : Gerente {
  qint32 janela(int) const override { return 4242; }
  bool enviando() const override { return enviando_ > 0; }
  bool envia(quint32 codigo, const QString& texto, int) override {
    pedidos << QStringLiteral("%1:%2").arg(codigo).arg(texto);
    ++enviando_;
    if (respostas.contains(codigo)) core->recebe(4242, codigo, respostas.value(codigo));
    --enviando_;
    return true;
  }
  LessonsCore* core = nullptr;
  QMap<quint32, QString> respostas;
  QStringList pedidos;
  int enviando_ = 0;
};

// A reply inside the request's own send is handled there (the lists build on
// it); one that comes late, while a box of a handler is open, waits for the
// handler's end and is drawn then.
TEST(SiltraPortao, AReplyInsideItsSendIsHandledThereAndALateOneWaitsForTheBox) {
  GerentePelaPorta gerente;
  SomSiltra som{true};
  LessonsCore core{gerente, som};
  teste::JanelasFalsas janelas;
  gerente.core = &core;
  core.setJanelas(&janelas);
  gerente.respostas[MSG_LISTA_DISCIPLINAS] = itens(11, 2, "Disciplina");
  core.primeiraAtivacao();
  EXPECT_FALSE(core.esperandoPrimeiraLista()) << "the reply came inside the first request";
  EXPECT_TRUE(core.tela().botoes.value(1).visivel);
  EXPECT_EQ(gerente.pedidos.mid(1), QStringList({"2109:"}));

  // The themes asked, the manager busy: their reply comes late.
  ASSERT_TRUE(core.canal().envia(MSG_LISTA_TEMAS, QStringLiteral("11;21;31")));
  // The manuals window is open with no game chosen: home says so in a box.
  janelas.manual = true;
  int visiveisNaCaixa = -1;
  bool tomada = false;
  const MessageBoxHandler antes = setMessageBoxHandler([&](const QString&, int estilo, const QString&) {
    tomada = core.recebe(4242, MSG_LISTA_TEMAS, itens(41, 3, "Tema"));
    visiveisNaCaixa = int(std::count_if(core.tela().botoes.begin(), core.tela().botoes.end(),
                                        [](const BotaoItem& b) { return b.visivel; }));
    return defaultAnswer(estilo);
  });
  core.Image1_Click();
  setMessageBoxHandler(antes);
  EXPECT_TRUE(tomada);
  EXPECT_EQ(visiveisNaCaixa, 0) << "drawn inside the box";
  ASSERT_TRUE(tavelo::test::waitFor([&] { return core.tela().tipo == QStringLiteral("Temas:"); }));
  EXPECT_EQ(core.tela().botoes.value(2).nome, QStringLiteral("Tema 43"));
  core.setJanelas(nullptr);
}

// A script started while the manager has no pupil is logged nowhere: said
// first, and run only when the teacher says so.
TEST(SiltraBotoes, AScriptStartedWithoutAPupilIsSaidFirst) {
  Nucleo n;
  n.recebe(MSG_AULAS_ROTEIRO, QStringLiteral("9001\tAche a figura\t\t\r\n"));
  QStringList caixas;
  int resposta = vbNo;
  const MessageBoxHandler antes =
      setMessageBoxHandler([&](const QString& prompt, int, const QString& titulo) {
        caixas << titulo + ": " + prompt;
        return resposta;
      });
  n.core.Botao_Click(0);
  ASSERT_EQ(caixas.size(), 1);
  EXPECT_EQ(caixas[0],
            "Roteiro sem aluno: Nenhum aluno foi selecionado: as respostas deste roteiro não serão "
            "gravadas.\r\nDeseja executá-lo assim mesmo?");
  EXPECT_TRUE(n.gerente.textos(MSG_EXECUTA_ROTEIRO).isEmpty()) << "No: not run";
  resposta = vbYes;
  n.core.Botao_Click(0);
  EXPECT_EQ(n.gerente.textos(MSG_EXECUTA_ROTEIRO), QStringList{"9001"});

  // With a pupil told to the manager, the run starts at once.
  n.core.informaAluno(10, 1);
  EXPECT_EQ(n.gerente.textos(MSG_ALUNO).last(), "10");
  n.core.Botao_Click(0);
  EXPECT_EQ(caixas.size(), 2);
  EXPECT_EQ(n.gerente.textos(MSG_EXECUTA_ROTEIRO).size(), 2);
  setMessageBoxHandler(antes);
}

}  // namespace
}  // namespace tavelo::lessons
