// The demo catalogue as every program's content adds to it: the merged
// catalogue is sound, a broken one is reported before anything is written,
// every script lands in the lesson database as its content describes it, and
// the rows, files, games and steps of a content are laid out once.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/config/tavelo_ruvo.h"
#include "common/util/paths.h"
#include "demo/catalogo.h"
#include "demo/instalacao.h"
#include "demo_fixture.h"

namespace demo = tavelo::demo;

namespace {

using tavelo::test::DemoTeste;

// The rows of a query on a database file, columns joined by TAB.
QStringList linhas(const QString& banco, const QString& sql, const QVariantList& valores = {}) {
  // Opens the file directly with the QSQLITE driver, not through BD, under one fixed connection
  // name. It binds the values positionally and turns each field into a string. If open, prepare or
  // exec fails, the result is an empty list, which compares as no rows.
  QStringList out;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "demo_catalogo_teste");
    db.setDatabaseName(banco);
    // An unopened file leaves out empty, so an expected row list fails the comparison instead of
    // stopping the test.
    if (db.open()) {
      QSqlQuery q(db);
      q.prepare(sql);
      for (const QVariant& v : valores) q.addBindValue(v);
      if (q.exec()) {
        while (q.next()) {
          QStringList campos;
          for (int i = 0; i < q.record().count(); ++i) campos << q.value(i).toString();
          out << campos.join('\t');
        }
      }
    }
  }
  // Called after the inner block has ended, so neither the QSqlDatabase nor the QSqlQuery still
  // refers to the connection. Every call can then add and drop the same name again.
  QSqlDatabase::removeDatabase("demo_catalogo_teste");
  return out;
}

// Checks that the merged catalogue reports no problems, and that content names are non-empty and
// unique, with "base" first. It also checks that the demo script exists and that aulasDoRoteiro
// returns as many lessons as the script lists.
TEST(CatalogoDaDemo, ConteudosJuntosNaoTemProblemas) {
  EXPECT_EQ(demo::problemasDoCatalogo(demo::catalogo()), QStringList());
  QStringList nomes;
  for (const demo::Conteudo& c : demo::conteudos()) {
    EXPECT_FALSE(c.nome.isEmpty());
    EXPECT_FALSE(nomes.contains(c.nome)) << c.nome.toStdString();
    nomes << c.nome;
  }
  // value(0) yields an empty string when there are no contents, so this fails rather than reading
  // out of range.
  EXPECT_EQ(nomes.value(0), "base");
  ASSERT_NE(demo::roteiro(demo::kRoteiro), nullptr);
  EXPECT_EQ(demo::aulasDoRoteiro(demo::kRoteiro).size(), demo::roteiro(demo::kRoteiro)->aulas.size());
}

// A small sound catalogue that each case below breaks in one way.
demo::Conteudo pequeno() {
  using namespace demo;
  // Every item here is linked to the others by code 1 or by the name "bola". Lesson 10 uses figure
  // and sound "bola" and script 5 uses lesson 10 and course 1, so each case below can break
  // exactly one link.
  Conteudo c;
  c.nome = "pequeno";
  c.figuras << Figura{1, "bola", [] { return QImage(4, 4, QImage::Format_RGB32); }, {}};
  c.sons << Som{1, "bola", "Bola", {}};
  c.disciplinas << Disciplina{1, "D", "EX", "bola", ""};
  c.projetos << Projeto{1, "P", {1}, "", ""};
  c.topicos << Topico{1, "T", 1, "", ""};
  c.temas << Tema{1, "E", 1, "", ""};
  c.niveis << Nivel{1, "N", 1, "", ""};
  c.cursos << Curso{1, "C"};
  // The option command INTERVALO is accepted for the Atencao kind, as the first call below shows.
  // Changing it to "PEÇAS COLOCADAS" is reported as a command that kind does not have.
  c.aulas << Aula{.codigo = 10,
                  .nome = "A",
                  .tipo = tavelo::schema::codigo::Atencao,
                  .pecas = {Peca{.peca = 1, .figura = "bola", .som = "bola"}},
                  .opcoes = {Opcao{.comando = "INTERVALO", .texto = "2"}}};
  c.roteiros << Roteiro{5, "R", 1, 1, 1, {10}, {1}, "bola", "bola"};
  return c;
}

TEST(CatalogoDaDemo, ProblemasSaoApontadosAntesDeGravar) {
  using namespace demo;
  ASSERT_EQ(problemasDoCatalogo(pequeno()), QStringList());
  // Each case has a trace name, a change applied to a fresh copy of pequeno, and a fragment that
  // must appear somewhere in the joined problem list. Only that fragment is matched, not the whole
  // message.
  const struct {
    const char* caso;
    std::function<void(Conteudo&)> estraga;
    const char* problema;
  } casos[] = {
      {"código repetido", [](Conteudo& c) { c.aulas << c.aulas[0]; }, "aula 10 aparece duas vezes"},
      {"figura repetida",
       [](Conteudo& c) {
         // This adds a new code under an existing name, so the duplicate name is reported. The
         // case below does the reverse, keeping code 1 with a new name, so FI_Cod is reported.
         c.figuras << Figura{2, "bola", c.figuras[0].desenho, {}};
       },
       "figura \"bola\" aparece duas vezes"},
      {"FI_Cod repetido",
       [](Conteudo& c) {
         c.figuras << Figura{1, "sol", c.figuras[0].desenho, {}};
       },
       "FI_Cod 1 aparece duas vezes"},
      {"figura sem desenho", [](Conteudo& c) { c.figuras[0].desenho = nullptr; }, "sem desenho"},
      {"peça sem figura", [](Conteudo& c) { c.aulas[0].pecas[0].figura = "sol"; },
       "aula 10: figura \"sol\" não existe"},
      {"peça repetida", [](Conteudo& c) { c.aulas[0].pecas << c.aulas[0].pecas[0]; }, "peça 1,1 duas vezes"},
      {"peça zero", [](Conteudo& c) { c.aulas[0].pecas[0].parte = 0; }, "fora da tabela"},
      {"comando de outro tipo", [](Conteudo& c) { c.aulas[0].opcoes[0].comando = "PEÇAS COLOCADAS"; },
       "não tem o comando"},
      {"tipo desconhecido", [](Conteudo& c) { c.aulas[0].tipo = 999; }, "tipo 999 não existe"},
      {"jogo desconhecido", [](Conteudo& c) { c.aulas[0].jogo = 3; }, "jogo 3 não existe"},
      {"roteiro sem aula",
       [](Conteudo& c) {
         // The script lists 11 after 10, and there is no lesson 11 in the content.
         c.roteiros[0].aulas = {10, 11};
       },
       "roteiro 5: aula 11 não existe"},
      {"roteiro sem curso", [](Conteudo& c) { c.roteiros[0].cursos = {2}; }, "curso 2 não existe"},
      {"tema sem tópico", [](Conteudo& c) { c.temas[0].topico = 7; }, "tópico 7 não existe"},
      {"projeto sem disciplina", [](Conteudo& c) { c.projetos[0].disciplinas << 4; },
       "disciplina 4 não existe"},
      {"jogo com pasta",
       [](Conteudo& c) {
         // The game file is given with a folder part, which the check rejects in favour of a plain
         // file name.
         c.jogos << Jogo{3, "J", "", "../x.exe", {}};
       },
       "nome simples"},
      {"linha torta",
       [](Conteudo& c) {
         // One column with two values makes the row's columns and values disagree.
         c.linhas << Linha{tavelo::schema::Banco::Cadastros, "AL_Alunos", {"AL_Cod"}, {1, 2}};
       },
       "não conferem"},
      {"tabela desconhecida",
       [](Conteudo& c) {
         // XX is not a table of the Cadastros schema.
         c.linhas << Linha{tavelo::schema::Banco::Cadastros, "XX", {"A"}, {1}};
       },
       "a tabela não existe"},
      {"arquivo fora da pasta",
       [](Conteudo& c) {
         // A relative path that climbs above the data folder with "../" is rejected.
         c.arquivos << Arquivo{"../x", [](const Contexto&) { return QByteArray(); }};
       },
       "caminho ou conteúdo inválido"},
  };
  // Each case starts from a new pequeno(), so exactly one change is present when
  // problemasDoCatalogo runs.
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    Conteudo c = pequeno();
    caso.estraga(c);
    const QStringList p = problemasDoCatalogo(c);
    // A case that reports nothing ends the whole test here, naming that case through SCOPED_TRACE.
    ASSERT_FALSE(p.isEmpty());
    EXPECT_TRUE(p.join('\n').contains(QString::fromUtf8(caso.problema))) << p.join('\n').toStdString();
  }

  // The installation refuses such a catalogue and names the problem.
  QTemporaryDir dir;
  // Points the system folder into the temporary folder through TAVELO_SYSDIR, and unsets it at the
  // end. Only EXPECT checks come in between, so the unset is always reached.
  qputenv("TAVELO_SYSDIR", dir.filePath("sistema").toUtf8());
  Conteudo c = pequeno();
  c.aulas[0].tipo = 999;
  QString cfg, erro;
  // Unknown kind 999 must make instala return false, and the error text must name the kind.
  EXPECT_FALSE(instala({dir.filePath("dados"), dir.filePath("bin")}, c, &cfg, &erro));
  EXPECT_TRUE(erro.contains("tipo 999")) << erro.toStdString();
  qunsetenv("TAVELO_SYSDIR");
}

// Each script of the catalogue, whoever added it, as the manager will read it.
TEST_F(DemoTeste, CadaRoteiroEstaNoBancoComoSeuConteudoODescreve) {
  // Reads the lesson database with SQLite directly and compares it, script by script and lesson by
  // lesson, with what the merged catalogue says.
  const QString ruvo = dados("RUVO.MDB");
  // Opened with the manager's options and used only for the N_Fig and N_Som lookups below.
  tavelo::Tavelo_Ruvo cfg(tavelo::Tavelo_Ruvo::Options::forManager());
  ASSERT_TRUE(cfg.Init(cfg_));
  for (const demo::Roteiro& r : demo::catalogo().roteiros) {
    SCOPED_TRACE(r.codigo);
    // RO_Pronta is expected as -1 for a ready script and 0 otherwise. A missing or different
    // script row stops the test, with the script's code given by SCOPED_TRACE.
    ASSERT_EQ(
        linhas(ruvo, "SELECT RO_Nome, RO_Pronta, TE_Cod, NI_Cod, DI_Cod FROM RO_Roteiros WHERE RO_Cod = ?",
               {r.codigo}),
        QStringList{QStringLiteral("%1\t%2\t%3\t%4\t%5")
                        .arg(r.nome)
                        .arg(r.pronto ? -1 : 0)
                        .arg(r.tema)
                        .arg(r.nivel)
                        .arg(r.disciplina)});
    QStringList aulas;
    for (int a : r.aulas) aulas << QString::number(a);
    // Lessons must keep the script's order through ROAU_Seq. Courses have no sequence column, so
    // their order is the order the rows were inserted in, read through rowid.
    EXPECT_EQ(linhas(ruvo, "SELECT AU_Cod FROM ROxAU WHERE RO_Cod = ? ORDER BY ROAU_Seq", {r.codigo}), aulas);
    QStringList cursos;
    for (int k : r.cursos) cursos << QString::number(k);
    EXPECT_EQ(linhas(ruvo, "SELECT CL_Cod FROM ROxCL WHERE RO_Cod = ? ORDER BY rowid", {r.codigo}), cursos);
  }
  for (const demo::Aula& a : demo::catalogo().aulas) {
    SCOPED_TRACE(a.codigo);
    EXPECT_EQ(linhas(ruvo, "SELECT AU_Nome, TA_Cod, JG_Cod FROM AU_Aulas WHERE AU_Cod = ?", {a.codigo}),
              QStringList{QStringLiteral("%1\t%2\t%3").arg(a.nome).arg(a.tipo).arg(a.jogo)});
    QStringList modos;
    // SM_Sequencia is the 1-based position in the list, each flag is stored as -1 or 0, and an
    // empty opcao is stored as "0". For example, a second mode with a figure only and no option
    // reads "2", its activity and mode, "-1", "0", "0" and "0".
    for (int i = 0; i < a.modos.size(); ++i) {
      const demo::Modo& m = a.modos[i];
      modos << QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7")
                   .arg(i + 1)
                   .arg(m.atividade)
                   .arg(m.modo)
                   .arg(m.figura ? -1 : 0)
                   .arg(m.texto ? -1 : 0)
                   .arg(m.som ? -1 : 0)
                   .arg(m.opcao.isEmpty() ? "0" : m.opcao);
    }
    EXPECT_EQ(
        linhas(ruvo,
               "SELECT SM_Sequencia, AT_Cod, MD_Cod, SM_Figura, SM_Texto, SM_Som, SM_Opcao FROM SM_SubModos "
               "WHERE AU_Cod = ? ORDER BY SM_Sequencia",
               {a.codigo}),
        modos);
    // Commands are compared in upper case on both sides. Joining on the lesson's own TA_Cod keeps
    // only options whose command belongs to that kind, in CM_Seq order.
    QStringList opcoes;
    for (const demo::Opcao& o : a.opcoes)
      opcoes << o.comando.toUpper() + '\t' + o.texto + '\t' + QString::number(o.aula);
    EXPECT_EQ(
        linhas(ruvo,
               "SELECT upper(CM_Nome), OA_Texto, OA_Aula FROM OA_OpcoesDeAula JOIN CM_ComplementosDeAula "
               "USING (CM_Cod) WHERE AU_Cod = ? AND CM_ComplementosDeAula.TA_Cod = ? ORDER BY CM_Seq",
               {a.codigo, a.tipo}),
        opcoes);
    // Pieces with their media by name, and every medium where the lookup finds it.
    QStringList pecas;
    // Each piece is expected as its sequence, part, figure name, sound name, text, contour and
    // option. The query maps FI_Cod and SO_Cod back to file names through LEFT JOIN and turns NULL
    // into '', so a piece with no figure gives an empty field.
    for (const demo::Peca& p : a.pecas) {
      pecas << QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7")
                   .arg(p.peca)
                   .arg(p.parte)
                   .arg(p.figura, p.som, p.texto, p.contorno, p.opcao);
      // Media that carry their own arquivo are laid out elsewhere and skipped. Every other named
      // figure and sound must be found by the configuration's lookup.
      if (!p.figura.isEmpty() && demo::figura(p.figura)->arquivo.isEmpty()) {
        EXPECT_FALSE(cfg.N_Fig(p.figura).isEmpty()) << p.figura.toStdString();
      }
      if (!p.som.isEmpty() && demo::som(p.som)->arquivo.isEmpty()) {
        EXPECT_FALSE(cfg.N_Som(p.som).isEmpty()) << p.som.toStdString();
      }
    }
    EXPECT_EQ(linhas(ruvo,
                     "SELECT SP_SeqPeca, SP_SeqSubPeca, ifnull(FI_NomeArq, ''), ifnull(SO_NomeArq, ''), "
                     "ifnull(SP_Texto, ''), ifnull(SP_Contorno, ''), ifnull(SP_Opcao, '') FROM SP_SubPecas "
                     "LEFT JOIN FI_Figuras USING (FI_Cod) LEFT JOIN SO_Sons USING (SO_Cod) WHERE AU_Cod = ? "
                     "ORDER BY SP_SeqPeca, SP_SeqSubPeca",
                     {a.codigo}),
              pecas);
  }
  for (const demo::Jogo& j : demo::catalogo().jogos) {
    EXPECT_EQ(linhas(ruvo, "SELECT JG_Nome, JG_Arquivo FROM JG_Jogos WHERE JG_Cod = ?", {j.codigo}),
              QStringList{j.nome + '\t' + j.arquivo});
  }
}

// Extends pequeno with a figure file, a game page, rows for all three databases, a new command 900
// for the Html kind, lesson 11 of that kind, a file and a step. It installs twice into the same
// folders and checks that each item is laid out once.
TEST(InstalacaoDeConteudo, LinhasArquivosJogosEPassosUmaVezSo) {
  using namespace demo;
  QTemporaryDir dir;
  qputenv("TAVELO_SYSDIR", dir.filePath("sistema").toUtf8());
  Conteudo c = pequeno();
  // A figure with its own arquivo is written under that name in the data folder. The 8 by 6 size
  // is checked below.
  c.figuras << Figura{0, "fundo", [] { return QImage(8, 6, QImage::Format_RGB32); }, "fundo.bmp"};
  c.jogos << Jogo{3, "Jogo", "Um jogo", "jogo.htm", "<html>jogo</html>"};
  c.aulas[0].jogo = 3;
  c.linhas
      << Linha{tavelo::schema::Banco::Cadastros, "AL_Alunos", {"AL_Cod", "AL_Nome"}, {77, "Ana"}}
      << Linha{tavelo::schema::Banco::Desenhos, "CA_Carimbos", {"DS_Cod", "CA_Seq", "FI_Cod"}, {5, 1, 1}, 2}
      << Linha{tavelo::schema::Banco::Aulas,
               "CM_ComplementosDeAula",
               {"CM_Cod", "TA_Cod", "CM_Nome", "CM_Seq"},
               {900, tavelo::schema::codigo::Html, "PÁGINA", 1}};
  c.aulas << Aula{.codigo = 11,
                  .nome = "Página",
                  .tipo = tavelo::schema::codigo::Html,
                  .opcoes = {Opcao{.comando = "página", .texto = "x.htm"}}};
  // Lesson 11 follows lesson 10 in script 5, and the ROxAU query at the end expects exactly that
  // order.
  c.roteiros[0].aulas << 11;
  int passos = 0;
  // The file's content is the programs folder as the context gives it. The check below compares it
  // with QDir::cleanPath of the bin folder.
  c.arquivos << Arquivo{"Zududo/F1/bloco.kbx", [](const Contexto& x) { return x.pastaProgramas.toUtf8(); }};
  // Counts its runs and succeeds only if the lesson database file already exists when it runs.
  c.passos << Passo{"conta", [&passos](const Contexto& x, QString*) {
                      ++passos;
                      return QFile::exists(x.banco(tavelo::schema::Banco::Aulas));
                    }};
  const Instalacao inst{dir.filePath("dados"), dir.filePath("bin")};
  QString cfg, erro;
  ASSERT_TRUE(instala(inst, c, &cfg, &erro)) << erro.toStdString();
  // The second install over the same folders must succeed as well. The counts below then show that
  // rows, files and games did not double.
  ASSERT_TRUE(instala(inst, c, &cfg, &erro)) << erro.toStdString();
  EXPECT_EQ(passos, 2);  // steps run every time; they keep what is there themselves

  const QString d = dir.filePath("dados");
  EXPECT_EQ(QImage(d + "/fundo.bmp").size(), QSize(8, 6));
  QFile jogo(d + "/Zududo/Jogos/jogo.htm");
  ASSERT_TRUE(jogo.open(QIODevice::ReadOnly));
  EXPECT_EQ(jogo.readAll(), "<html>jogo</html>");
  QFile bloco(d + "/Zududo/F1/bloco.kbx");
  ASSERT_TRUE(bloco.open(QIODevice::ReadOnly));
  EXPECT_EQ(bloco.readAll(), QDir::cleanPath(dir.filePath("bin")).toUtf8());
  EXPECT_EQ(linhas(d + "/CADASTROS.MDB", "SELECT AL_Nome FROM AL_Alunos WHERE AL_Cod = 77"),
            QStringList{"Ana"});
  // One stamp row after two installs.
  EXPECT_EQ(linhas(d + "/Zudozir.MDB", "SELECT count(*) FROM CA_Carimbos"), QStringList{"1"});
  // The kind's new command is there before the option that names it.
  EXPECT_EQ(linhas(d + "/RUVO.MDB", "SELECT CM_Cod, OA_Texto FROM OA_OpcoesDeAula WHERE AU_Cod = 11"),
            QStringList{"900\tx.htm"});
  // Command 900 is present once, although both installs listed its row.
  EXPECT_EQ(linhas(d + "/RUVO.MDB", "SELECT count(*) FROM CM_ComplementosDeAula WHERE CM_Cod = 900"),
            QStringList{"1"});
  // Lesson 11 appended to the script follows 10 in ROAU_Seq order.
  EXPECT_EQ(linhas(d + "/RUVO.MDB", "SELECT AU_Cod FROM ROxAU WHERE RO_Cod = 5 ORDER BY ROAU_Seq"),
            (QStringList{"10", "11"}));
  qunsetenv("TAVELO_SYSDIR");
}

}  // namespace
