// Every reply the lesson runner's windows ask the script manager for, with the
// manager late: the teacher acts while the manager is busy (it takes each
// request and answers none), goes on (the next block, another pupil, a new
// block, a window closed, another sheet, back home), and then the manager
// answers every request in the order it took them. The windows must end as
// they end when the manager answers each request at once: a reply reaches
// the request it answers, a reply to a request replaced since or to a window
// closed since fills nothing, and no save stores what another reply brought.
// The request codes that owe a reply are enumerated from the channel's own
// table, and every one of them must have been sent late by some case here.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "common/config/tavelo_ruvo.h"
#include "common/transport/cod_mensagem.h"
#include "lessons/core/canal.h"
#include "lessons/forms/blocos_hist.h"
#include "lessons/forms/f.h"
#include "lessons/forms/f_graficos.h"
#include "lessons/forms/f_hist.h"
#include "lessons/forms/f_manual.h"
#include "lessons/forms/janelas_professor.h"
#include "support/input.h"
#include "tests/lessons/cadastro_teste.h"
#include "tests/lessons/nucleo_teste.h"

namespace tavelo::lessons {
namespace {

using tavelo::test::chooseInList;
using tavelo::test::clickThrough;
using tavelo::test::named;
using tavelo::test::typeOver;
using Respostas = QList<QPair<quint32, QString>>;

const QDate kDiaDasRespostas(2024, 5, 6);

// A number made from a text, the same in every run.
int soma(const QString& texto) {
  int s = 0;
  for (const QChar c : texto) s = (s * 31 + c.unicode()) % 9973;
  return s;
}

// A script line of the manager's lists: the name, four empty fields, the
// code, then its lesson-tree path (six levels, the fifth with its difficulty).
QString linhaRoteiro(const QString& nome, int codigo) {
  QStringList l{nome, QString(), QString(), QString(), QString(), QString::number(codigo)};
  const int base = codigo * 10;
  for (int nivel = 1; nivel <= 6; ++nivel) {
    l << QString::number(base + nivel) << QStringLiteral("Nível %1 de %2").arg(nivel).arg(codigo) << QString()
      << QString();
    if (nivel == 5) l << QStringLiteral("1");
  }
  return l.join(u'\t') + QStringLiteral("\r\n");
}

// The manager's answer to a request, made from the request alone, so that
// the same request gets the same answer whenever it is answered. A sheet's
// reply ends with the empty text (fim) unless the manager double adds it.
Respostas respostaPara(quint32 codigo, const QString& texto, bool fim) {
  const QStringList campos = texto.split(u';');
  const int ultimo = campos.isEmpty() ? 0 : campos.last().toInt();
  switch (codigo) {
    case MSG_LISTA_DISCIPLINAS: return {{codigo, teste::itens(1, 3, QStringLiteral("Disciplina"))}};
    case MSG_LISTA_PROJETOS:
    case MSG_LISTA_TOPICOS:
    case MSG_LISTA_TEMAS:
    case MSG_LISTA_DISC_ROTEIRO:
    case MSG_LISTA_ROTEIROS:
      return {{codigo, teste::itens(ultimo * 10 + 1, 2, QStringLiteral("Item de %1").arg(codigo))}};
    case MSG_LISTA_NIVEIS:
      return {
          {codigo,
           QStringLiteral("%1\tN1\t\t\t1\r\n%2\tN2\t\t\t2\r\n").arg(ultimo * 10 + 1).arg(ultimo * 10 + 2)}};
    case MSG_AULAS_ROTEIRO: return {{codigo, QStringLiteral("%1\tRoteiro %1\t\t\r\n").arg(texto)}};
    case MSG_HISTORICO: {
      const int n = 100 + soma(texto) % 800;
      return {{codigo, linhaRoteiro(QStringLiteral("Histórico %1").arg(n), n)}};
    }
    case MSG_HISTORICO_ZUDUDO: {
      QString r;
      for (const QString& l : texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const int roteiro = l.section(u'\t', 1, 1).toInt();
        r += linhaRoteiro(QStringLiteral("Roteiro %1").arg(roteiro), roteiro);
      }
      return {{codigo, r}};
    }
    case MSG_LISTA_CURSOS: return {{codigo, QStringLiteral("Básico\t7\r\nÊnfase\t8\r\n")}};
    case MSG_NOMES_DISCIPLINAS:
      return {{codigo, QStringLiteral("Matemática\t\t\t\t\t1\r\nPortuguês\t\t\t\t\t2\r\n")}};
    case MSG_ROTEIROS_DISCIPLINA: {
      const QStringList linhas = texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
      QString r = QStringLiteral("Disciplina %1#\r\n").arg(linhas.value(0));
      for (int i = 1; i < linhas.size(); ++i)
        r += linhas[i].section(u'\t', 0, 0) + QStringLiteral("\tRoteiro ") + linhas[i].section(u'\t', 1, 1) +
             u'\t' + linhas[i].section(u'\t', 3, 3) + QStringLiteral("\r\n");
      Respostas rs{{codigo, r}};
      if (fim) rs.append({codigo, QString()});
      return rs;
    }
    case MSG_MANUAIS_JOGOS:
      return {{codigo, QStringLiteral("Manual A\t\t\t\t\t9008\t77\r\nManual B\t\t\t\t\t9009\t78\r\n")}};
    case MSG_SELECIONA_ROTEIROS:
      if (CanalGerente::respostaDe(codigo, texto) != 0) return {{MSG_ROTEIROS_SELECIONADOS, QString()}};
      return {};
    default: return {};
  }
}

// The runner's windows on a pupils' database: classes 1A (Rita) and 2B (Tom);
// Ana and Bia in 1A, each with a run today; blocks 1 "Cores" (scripts 100,
// 101) and 2 "Formas" (102) of 1A, block 1 "Outro" (103) of 2B. Ana in 1A is
// chosen, the teacher admitted.
struct Mesa {
  teste::BancoCadastro b;
  teste::Nucleo n;
  Tavelo_Ruvo cfg{Tavelo_Ruvo::Options::forLessonRunner()};
  F f{n.core};
  JanelasProfessor janelas{n.core, b.bd, cfg, f};
  // The manager is busy: it takes each request and answers it later.
  bool ocupado = false;
  QList<teste::Pedido> devidos;

  Mesa() {
    n.core.setHoje([] { return kDiaDasRespostas; });
    b.sql(
        {"INSERT INTO CL_Classes (CL_Cod, CL_Nome, CL_Prof, CL_Senha) VALUES (1, '1A', 'Rita', ''), "
         "(2, '2B', 'Tom', '')",
         "INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (10, 'Ana'), (11, 'Bia')",
         "INSERT INTO CLxAL (AL_Cod, CL_Cod, CLxAL_DataIngr) VALUES (10, 1, '2024-01-01 00:00:00'), "
         "(11, 1, '2024-01-01 00:00:00')",
         "INSERT INTO LG_LogAulas (LG_Cod, LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) VALUES "
         "(1, 10, 1, '2024-05-06 09:00:00', 9001, 7, '1,A;1,E;:'), "
         "(2, 11, 1, '2024-05-06 10:00:00', 9002, 8, '1,A;:')",
         "INSERT INTO BL_Zududo (BL_Cod, BL_Nome, CL_Cod) VALUES (1, 'Cores', 1), (2, 'Formas', 1), "
         "(1, 'Outro', 2)",
         "INSERT INTO BLxRO (BL_Cod, RO_Cod, CL_Cod) VALUES (1, 100, 1), (1, 101, 1), (2, 102, 1), "
         "(1, 103, 2)"});
    EstadoSiltra& e = n.estado();
    e.cadastroAberto = true;
    e.aluno = 10;
    e.classe = 1;
    e.nomeClasse = QStringLiteral("1A");
    e.professorAdmitido = true;
    n.gerente.calcula = [this](quint32 codigo, const QString& texto) {
      if (!ocupado) return respostaPara(codigo, texto, false);
      devidos.append({codigo, texto});
      return Respostas{};
    };
    n.core.setJanelas(&janelas);
    f.setWindowTitle(QStringLiteral("Tavelo | Ana (1A) "));
    f.show();
  }
  ~Mesa() { n.core.setJanelas(nullptr); }

  // The manager, free, answers every request it took, in order; what its
  // answers make the runner ask it answers after them.
  void respondeTudo() {
    while (!devidos.isEmpty()) {
      const teste::Pedido p = devidos.takeFirst();
      for (const auto& [codigo, texto] : respostaPara(p.codigo, p.texto, true))
        n.core.recebe(n.gerente.janela(2), codigo, texto);
    }
    ocupado = false;
  }
  // A window closed goes as the program's event loop lets it go.
  static void fecha(QWidget* janela) {
    clickThrough(janela);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  FHist* h() { return janelas.historico(); }
  void clicaF(const char* nome) { clickThrough(named<QWidget>(f, QString::fromLatin1(nome))); }
  void clicaH(const char* nome) {
    QWidget* w = named<QWidget>(*h(), QString::fromLatin1(nome));
    if (w->isVisible()) clickThrough(w);
  }
  void botao(int k) { clicaF(qPrintable(QStringLiteral("Botao_%1").arg(k))); }
  static void linha(QListWidget* lista, int k) {
    ASSERT_GT(lista->count(), k);
    QListWidgetItem* item = lista->item(k);
    lista->scrollToItem(item);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
  }
  static void escolhe(QComboBox* c, const QString& texto) {
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    chooseInList(c, i);
  }

  // What the teacher sees, and the blocks as stored.
  QStringList tela() {
    QStringList t;
    t << QStringLiteral("tipo ") + n.tela().tipo;
    QStringList botoes;
    for (const BotaoItem& bi : n.tela().botoes)
      if (bi.visivel) botoes << bi.nome;
    t << QStringLiteral("botões ") + botoes.join(u'/');
    t << QStringLiteral("caminho ") + n.sequenciaVisivel().join(u'/');
    t << QStringLiteral("curso ") + n.estado().curso;
    const auto itens = [](const QListWidget* l) {
      QStringList r;
      for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->data(Qt::UserRole).toString().section(u'\t', 0, 0);
      return r.join(u'/');
    };
    if (FHist* hist = h()) {
      t << QStringLiteral("histórico ") + itens(hist->LstRot);
      QStringList cursos;
      for (int i = 0; i < hist->CmbClassific->count(); ++i) cursos << hist->CmbClassific->itemText(i);
      t << QStringLiteral("cursos ") + cursos.join(u'/');
      BlocosHist* bl = hist->blocos();
      t << QStringLiteral("bloco ") + bl->txtNomeBloco->text() + u' ' + bl->TxtZududoResult->text() + u' ' +
               itens(bl->LstZududo);
      t << QStringLiteral("painel ") + itens(bl->lstrotZududo);
    }
    if (FGraficos* g = janelas.graficos()) {
      t << QStringLiteral("disciplinas ") + itens(g->LstDisciplinas);
      QStringList planilha;
      for (int r = 0; r < g->GrdRot->rowCount(); ++r)
        for (int c = 0; c < g->GrdRot->columnCount(); ++c)
          if (const QTableWidgetItem* i = g->GrdRot->item(r, c)) planilha << i->text();
      t << QStringLiteral("planilha ") + planilha.join(u'/') + (g->incompleta() ? " incompleta" : "");
    }
    if (FManual* m = janelas.manual(false)) t << QStringLiteral("manuais ") + itens(m->LstJogo);
    t << b.linhas("SELECT BL_Cod, BL_Nome, CL_Cod FROM BL_Zududo ORDER BY CL_Cod, BL_Cod");
    t << b.linhas("SELECT BL_Cod, RO_Cod, CL_Cod FROM BLxRO ORDER BY CL_Cod, BL_Cod, RO_Cod");
    return t;
  }
};

struct Caso {
  std::string nome;
  std::function<void(Mesa&)> preparo;  // the manager answering at once
  std::function<void(Mesa&)> passos;   // done while the manager is busy
  std::function<void(Mesa&)> depois;   // once it has answered (optional)
};

void casa(Mesa& m) { m.clicaF("Image1"); }
void abreHistorico(Mesa& m) { m.clicaF("CmdFHist"); }

// The tree walked down from home to the level before `codigo`, at once.
void desceAte(Mesa& m, quint32 codigo) {
  casa(m);
  for (quint32 c = MSG_LISTA_PROJETOS; c < codigo; ++c) {
    if (c == MSG_LISTA_DISC_ROTEIRO)
      m.clicaF("Dif_0");
    else
      m.botao(0);
  }
}

std::vector<Caso> casos() {
  std::vector<Caso> r = {
      // The block register shows block 1, then the teacher goes on to block 2
      // and saves it into the other class: block 1's scripts go with neither.
      {"OBlocoSeguinte", abreHistorico,
       [](Mesa& m) {
         m.clicaH("CmdAluno_6");
         m.clicaH("CmdBlProx");
       },
       [](Mesa& m) {
         Mesa::escolhe(m.h()->blocos()->CmbProf, QStringLiteral("Tom (2B)"));
         m.clicaH("CmdBlSalvar");
       }},
      // A new block begun while the shown block's scripts were owed lists none of them.
      {"UmBlocoNovo", abreHistorico,
       [](Mesa& m) {
         m.clicaH("CmdAluno_6");
         m.clicaH("CmdBlNovo");
       },
       nullptr},
      {"OPainelDeBlocos",
       [](Mesa& m) {
         abreHistorico(m);
         m.clicaH("CmdAluno_1");
         m.clicaH("cmdZududo");
       },
       [](Mesa& m) {
         m.clicaH("CmdLisBloco_0");
         m.clicaH("cmdZududo_Painel");
         m.clicaH("CmdLisBloco_1");
       },
       nullptr},
      // The history of Ana asked for, then Bia chosen and her history asked
      // for: a click on its first line takes the tree to Bia's script.
      {"OutroAluno", abreHistorico,
       [](Mesa& m) {
         m.clicaH("CmdAluno_1");
         m.clicaH("CmdAluno_2");
         Mesa::escolhe(m.h()->CmbAluno, QStringLiteral("Bia"));
         m.clicaH("CmdSelecionar");
         m.clicaH("CmdAluno_1");
       },
       [](Mesa& m) { Mesa::linha(m.h()->LstRot, 0); }},
      // The history window closed with its lists owed, and opened again.
      {"AJanelaDoHistoricoFechada", abreHistorico,
       [](Mesa& m) {
         m.clicaH("CmdAluno_1");
         m.clicaH("CmdAluno_5");
         Mesa::fecha(m.h()->CmdFecha);
         m.n.estado().professorAdmitido = true;
         abreHistorico(m);
         m.clicaH("CmdAluno_5");
       },
       nullptr},
      // A course chosen: the tree goes back to its first level once the
      // manager has made the selection, under the course chosen.
      {"UmCursoEscolhido",
       [](Mesa& m) {
         casa(m);
         abreHistorico(m);
         m.clicaH("CmdAluno_5");
       },
       [](Mesa& m) {
         Mesa::escolhe(m.h()->CmbClassific, QStringLiteral("Ênfase"));
         m.clicaH("CmdSelecionarCurso");
         Mesa::fecha(m.h()->CmdFecha);
       },
       nullptr},
      // The chart window asked for the disciplines and closed, then again.
      {"AJanelaDoGraficoFechada", abreHistorico,
       [](Mesa& m) {
         m.clicaH("CmdAluno_4");
         Mesa::fecha(m.janelas.graficos()->CmdFecha);
         m.clicaH("CmdAluno_4");
       },
       nullptr},
      {"OutraPlanilha",
       [](Mesa& m) {
         abreHistorico(m);
         m.clicaH("CmdAluno_4");
       },
       [](Mesa& m) {
         clickThrough(m.janelas.graficos()->ChkDisciplinas);
         Mesa::linha(m.janelas.graficos()->LstDisciplinas, 1);
       },
       nullptr},
      // The manuals asked for, the window closed and opened again.
      {"AJanelaDosManuaisFechada", nullptr,
       [](Mesa& m) {
         m.clicaF("Command1");
         Mesa::fecha(m.janelas.manual()->CmdFecha);
         m.clicaF("Command1");
       },
       nullptr},
      // A game's scripts chosen in the manuals window, then home.
      {"UmJogoEscolhido",
       [](Mesa& m) {
         casa(m);
         m.clicaF("Command1");
       },
       [](Mesa& m) {
         Mesa::linha(m.janelas.manual()->LstJogo, 0);
         clickThrough(m.janelas.manual()->CmdSelec);
         casa(m);
       },
       nullptr},
      // A block's script chosen on the panel, then home.
      {"UmRoteiroDoPainel",
       [](Mesa& m) {
         abreHistorico(m);
         m.clicaH("CmdAluno_1");
         m.clicaH("cmdZududo");
         m.clicaH("CmdLisBloco_0");
       },
       [](Mesa& m) {
         Mesa::linha(m.h()->blocos()->lstrotZududo, 0);
         casa(m);
       },
       nullptr},
  };
  // Each level of the tree chosen with the manager busy, then home.
  for (quint32 codigo = MSG_LISTA_PROJETOS; codigo <= MSG_LISTA_ROTEIROS; ++codigo) {
    r.push_back({"ONivel" + std::to_string(codigo), [codigo](Mesa& m) { desceAte(m, codigo); },
                 [codigo](Mesa& m) {
                   if (codigo == MSG_LISTA_DISC_ROTEIRO)
                     m.clicaF("Dif_0");
                   else
                     m.botao(0);
                   casa(m);
                 },
                 nullptr});
  }
  return r;
}

struct Desfecho {
  QStringList respondidas;       // what the windows showed once the manager had answered
  QStringList fim;               // and after what the teacher did then
  QList<teste::Pedido> pedidos;  // the requests the steps sent
  int devidosNoFim = 0;
};

Desfecho roda(const Caso& c, bool ocupado) {
  Desfecho r;
  Mesa m;
  if (c.preparo) c.preparo(m);
  const int antes = int(m.n.gerente.pedidos.size());
  m.ocupado = ocupado;
  c.passos(m);
  r.pedidos = m.n.gerente.pedidos.mid(antes);
  m.respondeTudo();
  r.respondidas = m.tela();
  if (c.depois) c.depois(m);
  r.fim = m.tela();
  r.devidosNoFim = m.n.core.canal().devidos();
  return r;
}

class RespostasAtrasadas : public testing::TestWithParam<Caso> {};

TEST_P(RespostasAtrasadas, TheWindowsEndAsWhenTheManagerAnswersAtOnce) {
  const Desfecho jaNaHora = roda(GetParam(), false);
  const Desfecho atrasada = roda(GetParam(), true);
  const auto texto = [](const QStringList& t) { return t.join(u'\n').toStdString(); };
  EXPECT_EQ(texto(atrasada.respondidas), texto(jaNaHora.respondidas));
  EXPECT_EQ(texto(atrasada.fim), texto(jaNaHora.fim));
  EXPECT_EQ(atrasada.devidosNoFim, 0) << "every request answered is owed no more";
  EXPECT_EQ(jaNaHora.devidosNoFim, 0);
}

INSTANTIATE_TEST_SUITE_P(Siltra, RespostasAtrasadas, testing::ValuesIn(casos()),
                         [](const auto& info) { return info.param.nome; });

// The codes whose requests owe a reply are the channel's own table, read over
// every code of the message range; each must be sent late by some case above,
// so that a window asking for a new list is swept without a line here changing.
TEST(RespostasAtrasadasCobertura, EveryRequestThatOwesAReplyIsSentLateBySomeCase) {
  QSet<quint32> devem;
  for (quint32 codigo = MSG_PRIMEIRA; codigo <= MSG_ULTIMA; ++codigo)
    for (const QString& texto : {QString(), QStringLiteral("1\tClick"), QStringLiteral("JOGO = 1\tManu")})
      if (CanalGerente::respostaDe(codigo, texto) != 0) devem.insert(codigo);
  ASSERT_FALSE(devem.isEmpty());
  QSet<quint32> enviados;
  for (const Caso& c : casos())
    for (const teste::Pedido& p : roda(c, true).pedidos)
      if (CanalGerente::respostaDe(p.codigo, p.texto) != 0) enviados.insert(p.codigo);
  for (quint32 codigo : devem)
    EXPECT_TRUE(enviados.contains(codigo)) << "no case sends " << codigo << " late";
}

}  // namespace
}  // namespace tavelo::lessons
