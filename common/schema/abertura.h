#pragma once
// Opening one of the suite's databases for a program.
#include <QString>

#include "common/db/bd.h"
#include "common/schema/schema.h"

namespace tavelo::schema {

// Opens the database file at path (a suite path) on bd's current connection:
// - SourceMode::Create: a missing file is created with its schema (its folder
//   must exist); SourceMode::Existing: a missing file fails; both bring an
//   older file to the current version;
// - SourceMode::ReadOnly: the file is opened as it is, nothing written;
// - a file of a newer version is refused with a message saying so, and a
//   failed upgrade with its own message; a missing folder fails silently, as
//   the caller has its own message for a setting that names none; bd reports
//   its own failures to open (a missing file, a file that is no database).
// True when bd holds the connection; *erro receives the reason otherwise.
bool abreBanco(BD& bd, Banco banco, const QString& path, SourceMode modo, QString* erro = nullptr);

// As abreBanco, for a program that must go on answering while another holds
// the file: an upgrade waits at most esperaMs for the write lock, and a file
// still held is answered EmUso without a message, for the caller to try later.
enum class Abertura { Aberto, EmUso, Falhou };
Abertura abreBancoSeLivre(BD& bd, Banco banco, const QString& path, SourceMode modo, int esperaMs,
                          QString* erro = nullptr);
// As abreBancoSeLivre, with no box at all: every refusal (a missing file, a
// newer version, a failed upgrade, a file that does not open) is answered
// Falhou with its reason in *erro, for a caller that says it its own way
// (the answer writer's notice) and tries again.
Abertura abreBancoCalado(BD& bd, Banco banco, const QString& path, SourceMode modo, int esperaMs,
                         QString* erro);

}  // namespace tavelo::schema
