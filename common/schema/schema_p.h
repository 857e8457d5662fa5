#pragma once
// What the schema's files share: table creation and the tables a file holds.
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include "common/schema/schema.h"

namespace tavelo::schema::detail {

// The tables the file already holds, in capitals.
QSet<QString> tabelasExistentes(QSqlDatabase& db);
// Runs one statement; false with the engine's text and the statement in *erro.
bool executa(QSqlQuery& q, const QString& sql, QString* erro);
// Creates the table with its indexes and seed rows.
bool criaTabela(QSqlDatabase& db, Banco banco, const Tabela& t, QString* erro);

// What preparing a file came to.
enum class Preparo {
  Pronto,            // at the current version (or not to be written)
  SemPasta,          // its folder does not exist
  SemArquivo,        // missing, and not to be created
  Ilegivel,          // cannot be opened or read as a database
  MaisNovo,          // of a newer version than this program knows
  FalhaAtualizacao,  // an upgrade or the creation failed
  EmUso,             // to be upgraded, but another program held its write lock past the wait
};

// How a file is prepared: created when missing, upgraded when older, or only
// checked (a read-only use: nothing is written).
enum class Modo { Criar, Atualizar, Verificar };

// Brings the file to the current version as the contract of schema.h says;
// *erro receives the message for anything but Pronto. An upgrade waits up to
// esperaMs for another program's write lock.
inline constexpr int kEsperaTrava = 30000;
Preparo prepara(Banco banco, const QString& path, Modo modo, QString* erro, int esperaMs = kEsperaTrava);

}  // namespace tavelo::schema::detail
