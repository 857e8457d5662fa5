#pragma once
// The pupils' database of the lesson runner (CADASTROS.MDB): opened once per
// run, before the history window first shows, with the record sets its
// teacher windows share.
#include <QString>

namespace tavelo {
class BD;
class Tavelo_Ruvo;
}  // namespace tavelo

namespace tavelo::lessons {

struct EstadoSiltra;

// The record sets kept open: the pupils by name, the classes by name, the
// blocks' scripts and the blocks.
inline const QString kAlunos = QStringLiteral("Alunos");
inline const QString kClasses = QStringLiteral("rsClasses");
inline const QString kBlocoRoteiros = QStringLiteral("RsBLRO");
inline const QString kBlocos = QStringLiteral("rsZududo");
inline const QString kLinksClasse = QStringLiteral("RSCLxAL");

// The database's path: the folder of RUVO_CAD followed by "\Cadastros.mdb";
// a folder without ":\" has each ":" made ":\".
QString caminhoCadastro(const Tavelo_Ruvo& cfg);

// Opens the record sets on a database already open; false when one did not
// open (its message shown), and those after it are not opened.
bool abreConjuntos(BD& bd);

// Opens the database (made with its tables when the folder holds none yet)
// and its record sets; does nothing once it is open. False, after the
// message, when there is no usable database.
bool AbreCadastro(BD& bd, const Tavelo_Ruvo& cfg, EstadoSiltra& estado);

}  // namespace tavelo::lessons
