#pragma once
// Texts the lesson text cannot hold. The lesson text cuts its fields at its own
// tags ("<SPÇ>", "<PÇ>", "<VAA>" ...) and, in modes and options, at tabs, and
// escapes none of them; the messages that carry it are cut at "<TA>" and
// "CMDEXEC". A field holding one reads back shifted or broken. The format stays
// as stored lessons and the other programs read it: instead every authoring
// screen checks what was typed with Marcas_Recusadas before it saves, and the
// checked writer refuses, naming the field, a lesson that would not read back
// the same.
#include <QString>
#include <QStringList>

#include "common/lesson/estr_peca.h"

namespace tavelo::lesson {

// A piece's text fields are cut by the piece tags; a mode's or an option's
// text also by tabs and by the tags of the modes, options and commands.
enum class TipoCampo { Peca, ModoOuOpcao };

// The marks that a field of this kind cannot carry.
const QStringList& Marcas_Do_Texto(TipoCampo tipo = TipoCampo::Peca);

// What texto holds that the field cannot carry: the lesson text's marks for its
// kind, then `proprias` (a screen's own marks, such as the grid's "!"), then
// the characters that the lesson's Windows-1252 form on the wire and in the
// files cannot carry ("π", "≥", the zero character), each once, in that
// order. Empty when the text can be written.
QStringList Marcas_Recusadas(const QString& texto, const QStringList& proprias = {},
                             TipoCampo tipo = TipoCampo::Peca);

// The message that names the field and what it cannot hold (a tab shows as
// TAB, the zero character as NUL).
QString Mensagem_Marcas_Recusadas(const QString& campo, const QStringList& marcas);

// The lesson text of a lesson that reads back the same, or the field that would not.
struct TextoConferido {
  QString texto;  // the lesson text (empty when refused)
  QString campo;  // the refused field, as the message names it; empty when accepted
  QStringList
      marcas;  // what that field holds that the text cannot carry (empty: it just reads back otherwise)
  bool aceito() const { return campo.isEmpty(); }
  // The message for a refused lesson.
  QString mensagem() const;
};

// Monta_TextoAula with its check: every field is searched for the marks of its
// kind, then the text is read back and compared field by field with what it
// carries (Nova, command slots and the second option text are not carried; a
// mode's option comes back as its number).
TextoConferido Monta_TextoAula_Conferido(const Aula& aula);

}  // namespace tavelo::lesson
