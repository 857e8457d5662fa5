/*
 * Writes the demo catalogue into the lesson database and the demo class and pupil into the pupils'
 * database, both SQLite files. Each public writer opens a connection of its own and runs one
 * transaction, which it commits only when every row went in; any failure rolls the whole write
 * back. Every row goes through garanteLinha, which first checks the row's key columns, so rows
 * already present are kept as they stand even when their other values differ. The static media and
 * lesson lists drive the figure, sound, lesson, mode, option and sub-piece rows.
 */
#include "manager/demo/catalogo.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <atomic>
#include <functional>

#include "common/schema/schema.h"
#include "common/util/paths.h"

namespace tavelo::demo {

namespace {

// One code can serve every level of the tree because each table keys its own codes.
constexpr int kCodigo = 9001;  // the one discipline, project, topic, theme, level and course

// Linear search of the media list by name; a name that is not listed, or a media item with no
// figure, gives 0.
int figuraDe(const QString& nome) {
  for (const Midia& m : midiasDemo()) {
    if (m.nome == nome) return m.figura;
  }
  return 0;
}

// For example, "premio" gives 0 and "parabens" gives 9012.
int somDe(const QString& nome) {
  for (const Midia& m : midiasDemo()) {
    if (m.nome == nome) return m.som;
  }
  return 0;
}

// Adds the row unless one with the same first `chave` columns exists.
bool garanteLinha(QSqlDatabase& db, const QString& tabela, const QStringList& colunas, const QVariantList& valores,
                  int chave, QString* erro) {
  QStringList condicao;
  // The key columns must lead the column list, and chave must not exceed its size. Table and
  // column names are pasted into the SQL; only values are bound.
  for (int i = 0; i < chave; ++i) condicao << colunas[i] + QStringLiteral(" = ?");
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(tabela, condicao.join(QStringLiteral(" AND "))));
  for (int i = 0; i < chave; ++i) q.addBindValue(valores[i]);
  if (!q.exec() || !q.next()) {
    if (erro) *erro = tabela + QStringLiteral(": ") + q.lastError().text();
    return false;
  }
  // When the key already exists the call returns here without comparing or updating the other
  // columns, so an edited value in the lists does not overwrite an earlier row.
  if (q.value(0).toInt() > 0) return true;
  QSqlQuery ins(db);
  ins.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(tabela, colunas.join(QStringLiteral(", ")),
                       QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
  // Values bind in column order, so valores holds one entry per column.
  for (const QVariant& v : valores) ins.addBindValue(v);
  if (!ins.exec()) {
    if (erro) *erro = tabela + QStringLiteral(": ") + ins.lastError().text();
    return false;
  }
  return true;
}

// Runs the writer inside one transaction on a connection of its own.
bool naTransacao(const QString& arquivo, const std::function<bool(QSqlDatabase&)>& escreve, QString* erro) {
  // The counter gives each call a distinct connection name, so repeated calls never reuse a name
  // that Qt still holds.
  static std::atomic<int> contador{0};
  const QString nome = QStringLiteral("tavelo_demo_%1").arg(contador++);
  bool ok = false;
  {
    // The inner scope destroys this handle before removeDatabase runs, because Qt removes a
    // connection cleanly only once no handle to it is alive.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    db.setDatabaseName(nativePath(arquivo));
    if (!db.open()) {
      if (erro) *erro = db.lastError().text();
    } else {
      // busy_timeout is in milliseconds: the write waits up to 30 s for another connection's lock
      // instead of failing at once.
      QSqlQuery(db).exec(QStringLiteral("PRAGMA busy_timeout = 30000"));
      ok = db.transaction() && escreve(db);
      // A failure in beginning the transaction, in the writer or in the commit leaves ok false; a
      // writer failure rolls back every row added before it.
      ok = ok ? db.commit() : (db.rollback(), false);
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nome);
  return ok;
}

bool escreveCatalogo(QSqlDatabase& db, QString* erro) {
  using L = QVariantList;
  const int c = kCodigo;
  struct Linha {
    const char* tabela;
    QStringList colunas;
    L valores;
    int chave;
  };
  // The key width is 1 for tables keyed by their code and 2 for link tables. RO_Pronta -1 makes
  // the script pass the selection's RO_Pronta <> 0 test.
  QList<Linha> linhas = {
      {"DI_Disciplinas", {"DI_Cod", "DI_Nome", "DI_Filtro", "FI_Cod", "SO_Cod"},
       L{c, QStringLiteral("Atenção"), "EX", figuraDe("estrela"), 0}, 1},
      {"PR_Projeto", {"PR_Cod", "PR_Nome", "FI_Cod", "SO_Cod"},
       L{c, QStringLiteral("Demonstração"), figuraDe("sol"), 0}, 1},
      {"PRxDI", {"PR_Cod", "DI_Cod"}, L{c, c}, 2},
      {"TO_Topicos", {"TO_Cod", "TO_Nome", "FI_Cod", "SO_Cod", "PR_Cod"},
       L{c, QStringLiteral("Percepção visual"), figuraDe("lua"), 0, c}, 1},
      {"TE_Temas", {"TE_Cod", "TE_Nome", "FI_Cod", "SO_Cod", "TO_Cod"},
       L{c, QStringLiteral("Encontrar a figura"), figuraDe("bola"), 0, c}, 1},
      {"NI_Niveis", {"NI_Cod", "NI_Sigla", "FI_Cod", "SO_Cod", "NI_Dificuldade"}, L{c, "N1", figuraDe("flor"), 0, 1},
       1},
      {"CL_ClassificaBancoDeDados", {"CL_Cod", "CL_Nome"}, L{c, QStringLiteral("Demonstração")}, 1},
      {"RO_Roteiros", {"RO_Cod", "RO_Nome", "FI_Cod", "SO_Cod", "TE_Cod", "NI_Cod", "DI_Cod", "RO_Pronta"},
       L{kRoteiro, QStringLiteral("Ache a figura"), figuraDe("premio"), somDe("parabens"), c, c, c, -1}, 1},
      {"ROxCL", {"RO_Cod", "CL_Cod"}, L{kRoteiro, c}, 2},
  };
  // Only non-zero codes get rows: "premio" gets figure row 9012 but no sound row, and "parabens"
  // gets sound row 9012 but no figure row. The two 9012s sit in different tables.
  for (const Midia& m : midiasDemo()) {
    if (m.figura) linhas.append({"FI_Figuras", {"FI_Cod", "FI_NomeArq"}, L{m.figura, m.nome}, 1});
    if (m.som) linhas.append({"SO_Sons", {"SO_Cod", "SO_NomeArq"}, L{m.som, m.nome}, 1});
  }

  QSqlQuery q(db);
  // The interval command is looked up, not written, so the database must already hold an
  // attention-type command with CM_Seq 1; without it nothing is written.
  q.prepare(QStringLiteral("SELECT CM_Cod FROM CM_ComplementosDeAula WHERE TA_Cod = ? AND CM_Seq = 1"));
  q.addBindValue(schema::codigo::Atencao);
  if (!q.exec() || !q.next()) {
    if (erro) *erro = QStringLiteral("CM_ComplementosDeAula: sem o comando do tipo ATENÇÃO");
    return false;
  }
  const int intervalo = q.value(0).toInt();

  int seq = 0;
  for (const Aula& a : aulasDemo()) {
    linhas.append({"AU_Aulas", {"AU_Cod", "AU_Nome", "TA_Cod", "JG_Cod"}, L{a.codigo, a.nome, schema::codigo::Atencao, 0},
                   1});
    // seq runs across the lessons, giving ROAU_Seq 1, 2 and 3 in aulasDemo order.
    linhas.append({"ROxAU", {"RO_Cod", "AU_Cod", "ROAU_Seq"}, L{kRoteiro, a.codigo, ++seq}, 2});
    // Mode 1 of activity 1: figures and sounds, items in lesson order.
    linhas.append({"SM_SubModos",
                   {"AU_Cod", "SM_Sequencia", "AT_Cod", "MD_Cod", "SM_Figura", "SM_Texto", "SM_Som", "SM_Opcao"},
                   L{a.codigo, 1, 1, 1, -1, 0, -1, 0}, 2});
    // The command found above is paired with the lesson's interval text, for example "2,5" for
    // lesson 9002.
    linhas.append({"OA_OpcoesDeAula", {"AU_Cod", "CM_Cod", "FI_Cod", "OA_Aula", "OA_Texto"},
                   L{a.codigo, intervalo, 0, 0, a.intervalo}, 2});
    for (int i = 0; i < a.itens.size(); ++i) {
      const QString& item = a.itens[i];
      QString palavra;
      for (const Midia& m : midiasDemo()) {
        // The loop does not break, so the last media entry with that name supplies the word.
        if (m.nome == item) palavra = m.palavra;
      }
      // Keyed on lesson, piece and sub-piece. For example, in lesson 9002 (lua, estrela, sol,
      // nuvem; alvo 1), "estrela" becomes SP_SeqPeca 2 with SP_Opcao "@", figure and sound 9003,
      // and text "Estrela".
      linhas.append({"SP_SubPecas",
                     {"AU_Cod", "SP_SeqPeca", "SP_SeqSubPeca", "AN_Cod", "FI_Cod", "SO_Cod", "SP_Identificador",
                      "SP_Opcao", "SP_Texto", "SP_Contorno"},
                     L{a.codigo, i + 1, 1, 0, figuraDe(item), somDe(item), 0,
                       i == a.alvo ? QStringLiteral("@") : QString(), palavra, QString()},
                     3});
    }
  }
  // The first row that fails stops the loop with its message in erro, and naTransacao then rolls
  // everything back.
  for (const Linha& l : linhas) {
    if (!garanteLinha(db, QString::fromLatin1(l.tabela), l.colunas, l.valores, l.chave, erro)) return false;
  }
  return true;
}

bool escreveCadastros(QSqlDatabase& db, QString* erro) {
  using L = QVariantList;
  // && stops at the first failure. The pupil-class link is keyed on both codes, so it keeps the
  // join date of its first write.
  return garanteLinha(db, "CL_Classes", {"CL_Cod", "CL_Nome", "CL_Prof", "CL_Senha"},
                      L{kClasse, QStringLiteral("Demonstração"), QStringLiteral("Professora"), QString()}, 1, erro) &&
         garanteLinha(db, "AL_Alunos", {"AL_Cod", "AL_Nome"}, L{kAluno, QStringLiteral("Aluno de demonstração")}, 1,
                      erro) &&
         garanteLinha(db, "CLxAL", {"AL_Cod", "CL_Cod", "CLxAL_DataIngr"},
                      L{kAluno, kClasse, schema::textoData(QDateTime::currentDateTime())}, 2, erro);
}

}  // namespace

// Built once on first call; a figura or som of 0 means no FI_Figuras or SO_Sons row for that name.
const QList<Midia>& midiasDemo() {
  static const QList<Midia> lista = {
      {"bola", "Bola", 9001, 9001},         {"quadrado", "Quadrado", 9002, 9002},
      {"estrela", "Estrela", 9003, 9003},   {"coracao", "Coração", 9004, 9004},
      {"lua", "Lua", 9005, 9005},           {"sol", "Sol", 9006, 9006},
      {"nuvem", "Nuvem", 9007, 9007},       {"arvore", "Árvore", 9008, 9008},
      {"peixe", "Peixe", 9009, 9009},       {"casa", "Casa", 9010, 9010},
      {"flor", "Flor", 9011, 9011},         {"premio", "Prêmio", 9012, 0},
      {"triste", "Triste", 9013, 0},        {"parabens", "Muito bem!", 0, 9012},
      {"tente", "Tente de novo!", 0, 9013},
  };
  return lista;
}

// alvo is a 0-based index into itens; intervalo is kept as text and written as OA_Texto.
const QList<Aula>& aulasDemo() {
  static const QList<Aula> lista = {
      {9001, "Ache a bola", "3", {"bola", "quadrado", "estrela", "coracao"}, 0},
      {9002, "Ache a estrela", "2,5", {"lua", "estrela", "sol", "nuvem"}, 1},
      {9003, "Ache o peixe", "2", {"casa", "flor", "peixe", "arvore"}, 2},
  };
  return lista;
}

bool gravaCatalogo(const QString& arquivoAulas, QString* erro) {
  // erro is captured by the writer, so the writer's message and naTransacao's open failure both
  // land in the same string.
  return naTransacao(arquivoAulas, [erro](QSqlDatabase& db) { return escreveCatalogo(db, erro); }, erro);
}

bool gravaCadastros(const QString& arquivoCadastros, QString* erro) {
  return naTransacao(arquivoCadastros, [erro](QSqlDatabase& db) { return escreveCadastros(db, erro); }, erro);
}

}  // namespace tavelo::demo
