// Schema versions: the numbered upgrade steps of each database, and bringing a
// file to the current version (creating it when asked).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QtEndian>

#include <algorithm>
#include <atomic>

#include "common/db/engine.h"
#include "common/schema/schema.h"
#include "common/schema/schema_p.h"
#include "common/schema/sementes.h"
#include "common/util/paths.h"

namespace tavelo::schema {

using detail::Modo;
using detail::Preparo;

namespace {

bool adicionaTabelasQueFaltam(QSqlDatabase& db, Banco banco, QString* erro) {
  const QSet<QString> existentes = detail::tabelasExistentes(db);
  for (const Tabela& t : tabelas(banco)) {
    if (existentes.contains(t.nome.toUpper())) continue;
    if (!detail::criaTabela(db, banco, t, erro)) return false;
  }
  return true;
}

// A palette still holding exactly the first seed gets the drawing editor's
// button palette (nothing else ever writes CR_Cores).
bool renovaCores(QSqlDatabase& db, Banco banco, QString* erro) {
  QSqlQuery q(db);
  QList<QVariantList> linhas;
  if (!q.exec(QStringLiteral("SELECT CR_Cod, CR_Rgb, CR_Nome FROM CR_Cores ORDER BY rowid"))) return true;
  while (q.next()) linhas.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
  if (linhas != coresAntigas()) return true;
  if (!detail::executa(q, QStringLiteral("DELETE FROM CR_Cores"), erro)) return false;
  if (!q.prepare(QStringLiteral("INSERT INTO CR_Cores VALUES (?, ?, ?)"))) {
    if (erro) *erro = q.lastError().text();
    return false;
  }
  for (const QVariantList& l : linhasSemente(banco, QStringLiteral("CR_Cores"))) {
    for (int i = 0; i < l.size(); ++i) q.bindValue(i, l[i]);
    if (!q.exec()) {
      if (erro) *erro = q.lastError().text();
      return false;
    }
  }
  return true;
}

// A column of the revisions added, empty for the rows already there.
bool adicionaColunaDasRevisoes(QSqlDatabase& db, Banco banco, const QString& coluna, QString* erro) {
  if (!adicionaTabelasQueFaltam(db, banco, erro)) return false;
  QSqlQuery q(db);
  if (!detail::executa(q, QStringLiteral("PRAGMA table_info(RV_RevisoesAula)"), erro)) return false;
  while (q.next())
    if (q.value(1).toString().compare(coluna, Qt::CaseInsensitive) == 0) return true;
  return detail::executa(
      q, QStringLiteral("ALTER TABLE RV_RevisoesAula ADD COLUMN %1 TEXT NOT NULL DEFAULT ''").arg(coluna),
      erro);
}

// The revisions name the machine whose save made them.
bool adicionaMaquinaDasRevisoes(QSqlDatabase& db, Banco banco, QString* erro) {
  return adicionaColunaDasRevisoes(db, banco, QStringLiteral("RV_Maquina"), erro);
}

// The revisions name the editings that have seen them.
bool adicionaVistasDasRevisoes(QSqlDatabase& db, Banco banco, QString* erro) {
  return adicionaColunaDasRevisoes(db, banco, QStringLiteral("RV_Vistas"), erro);
}

QList<Passo> passosComuns() { return {{1, QStringLiteral("tabelas que faltam"), &adicionaTabelasQueFaltam}}; }

// A connection of its own to one file, closed and removed with the object.
// It is opened as the database object opens one (db::openDatabase), so that
// an upgrade never writes through WAL either.
class Arquivo {
 public:
  Arquivo(const QString& arquivo, db::OpenMode modo) {
    static std::atomic<int> contador{0};
    nome_ = QStringLiteral("tavelo_schema_%1").arg(contador++);
    QSqlDatabase db;
    const db::Fault f = db::openDatabase(arquivo, nome_, modo, db);
    aberto_ = !f;
    if (!aberto_) erro_ = f.description;
  }
  ~Arquivo() { db::closeDatabase(nome_); }
  bool aberto() const { return aberto_; }
  QString erro() const { return erro_; }
  QSqlDatabase db() const { return QSqlDatabase::database(nome_, false); }

 private:
  QString nome_;
  bool aberto_ = false;
  QString erro_;
};

// The version the file records; -1 (with the engine's text) when it cannot be read.
int versaoDe(QSqlDatabase db, QString* erro) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
    if (erro) *erro = q.lastError().text();
    return -1;
  }
  return q.value(0).toInt();
}

// The version in the header of a file at rest (four bytes, big-endian, at 60),
// read without a connection, so that opening an up-to-date file does no engine
// work. -1 when the header may not tell: not a database file, or a log or
// journal beside it (a program has the file open, or a write was cut short)
// whose pages may be newer than the file's own.
int versaoEmRepouso(const QString& arquivo) {
  for (const QLatin1String lado : {QLatin1String("-wal"), QLatin1String("-journal")}) {
    const QFileInfo f(arquivo + lado);
    if (f.exists() && f.size() > 0) return -1;
  }
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray cabecalho = f.read(100);
  if (cabecalho.size() < 100 || !cabecalho.startsWith(QByteArray("SQLite format 3", 16))) return -1;
  return qFromBigEndian<qint32>(cabecalho.constData() + 60);
}

QString textoMaisNovo(const QString& path, int versao, int atual) {
  return QStringLiteral(
             "O banco de dados %1 é de uma versão mais nova do Tavelo (versão %2; este programa conhece "
             "até a versão %3) e não pode ser aberto. Instale a versão atual do Tavelo.")
      .arg(path)
      .arg(versao)
      .arg(atual);
}

// Runs the steps after the file's version (a file with no table at all is
// made whole at once) and records the new version, in one write transaction.
Preparo atualiza(QSqlDatabase db, Banco banco, const QString& path, QString* erro, int esperaMs) {
  QSqlQuery q(db);
  q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(std::max(0, esperaMs)));
  // The journal was set when the connection opened: the rollback journal, as on every connection.
  // The file is writable (checked before): a write lock not had is another program's.
  if (!detail::executa(q, QStringLiteral("BEGIN IMMEDIATE"), erro)) return Preparo::EmUso;
  auto desfaz = [&](Preparo p) {
    q.exec(QStringLiteral("ROLLBACK"));
    return p;
  };
  // Read again under the lock: another program may have upgraded it meanwhile.
  const int versao = versaoDe(db, erro);
  const int atual = versaoAtual(banco);
  if (versao < 0) return desfaz(Preparo::FalhaAtualizacao);
  if (versao > atual) {
    if (erro) *erro = textoMaisNovo(path, versao, atual);
    return desfaz(Preparo::MaisNovo);
  }
  const bool vazio = detail::tabelasExistentes(db).isEmpty();
  for (const Passo& p : passos(banco)) {
    if (p.numero <= versao) continue;
    if (!p.faz(db, banco, erro)) return desfaz(Preparo::FalhaAtualizacao);
    if (vazio) break;  // step 1 made every table as it is today
  }
  if (!detail::executa(q, QStringLiteral("PRAGMA user_version = %1").arg(atual), erro) ||
      !detail::executa(q, QStringLiteral("COMMIT"), erro))
    return desfaz(Preparo::FalhaAtualizacao);
  return Preparo::Pronto;
}

}  // namespace

const QList<Passo>& passos(Banco banco) {
  // Steps of one database only go after the shared first step.
  static const QList<Passo> aulas =
      passosComuns() << Passo{2, QStringLiteral("revisões das aulas"), &adicionaTabelasQueFaltam}
                     << Passo{3, QStringLiteral("máquina das revisões"), &adicionaMaquinaDasRevisoes}
                     << Passo{4, QStringLiteral("edições que viram as revisões"), &adicionaVistasDasRevisoes};
  static const QList<Passo> cadastros = passosComuns();
  static const QList<Passo> desenhos =
      passosComuns() << Passo{2, QStringLiteral("paleta dos botões em CR_Cores"), &renovaCores};
  switch (banco) {
    case Banco::Aulas: return aulas;
    case Banco::Cadastros: return cadastros;
    case Banco::Desenhos: return desenhos;
  }
  return aulas;
}

int versaoAtual(Banco banco) { return passos(banco).isEmpty() ? 0 : passos(banco).last().numero; }

namespace detail {

Preparo prepara(Banco banco, const QString& path, Modo modo, QString* erro, int esperaMs) {
  const QString arquivo = nativePath(path);
  const QFileInfo info(arquivo);
  if (arquivo.isEmpty() || !info.absoluteDir().exists()) {
    if (erro) *erro = QStringLiteral("Pasta do banco de dados não encontrada: ") + path;
    return Preparo::SemPasta;
  }
  const bool novo = !info.exists();
  if (novo && modo != Modo::Criar) {
    if (erro) *erro = QStringLiteral("Banco de dados não encontrado: ") + path;
    return Preparo::SemArquivo;
  }
  if (!novo && versaoEmRepouso(arquivo) == versaoAtual(banco)) return Preparo::Pronto;
  Preparo resultado = Preparo::Pronto;
  {
    Arquivo a(arquivo, modo == Modo::Verificar ? db::OpenMode::ReadOnly
                       : novo                  ? db::OpenMode::Create
                                               : db::OpenMode::Existing);
    if (!a.aberto()) {
      if (erro) *erro = a.erro();
      resultado = Preparo::Ilegivel;
    } else if (const int versao = versaoDe(a.db(), erro); versao < 0) {
      resultado = Preparo::Ilegivel;
    } else if (versao > versaoAtual(banco)) {
      if (erro) *erro = textoMaisNovo(path, versao, versaoAtual(banco));
      resultado = Preparo::MaisNovo;
    } else if (versao < versaoAtual(banco) && modo != Modo::Verificar && (novo || info.isWritable())) {
      resultado = atualiza(a.db(), banco, path, erro, esperaMs);
    }
  }
  // A file this call created but could not fill is not left behind half made.
  if (resultado != Preparo::Pronto && novo) {
    QFile::remove(arquivo);
    QFile::remove(arquivo + QStringLiteral("-wal"));
    QFile::remove(arquivo + QStringLiteral("-shm"));
  }
  return resultado;
}

}  // namespace detail

bool criaBanco(Banco banco, const QString& path, QString* erro) {
  return detail::prepara(banco, path, detail::Modo::Criar, erro) == detail::Preparo::Pronto;
}

bool atualizaBanco(Banco banco, const QString& path, QString* erro) {
  return detail::prepara(banco, path, detail::Modo::Atualizar, erro) == detail::Preparo::Pronto;
}

bool criaBancoAulas(const QString& path, QString* erro) { return criaBanco(Banco::Aulas, path, erro); }
bool criaBancoCadastros(const QString& path, QString* erro) {
  return criaBanco(Banco::Cadastros, path, erro);
}
bool criaBancoDesenhos(const QString& path, QString* erro) { return criaBanco(Banco::Desenhos, path, erro); }

}  // namespace tavelo::schema
