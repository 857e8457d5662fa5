#pragma once
// The plain text of a rich page text (RTF), as a rich-text box reads it back:
// paragraph and line marks become CR LF, tabs and cells TAB, "\'hh" is a
// Windows-1252 byte and "\uN" a Unicode character (its fallback characters
// skipped). Font, colour and style tables, document information, pictures,
// headers, footers and every "{\*...}" destination are left out.
//
// A text that does not start with "{\rtf" is no rich text and comes back as it
// is. Damaged rich text (unbalanced groups, cut escapes, huge numbers) gives
// the text read up to the damage, never a fault.
#include <QString>

namespace tavelo::books {

QString plainTextOfRtf(const QString& rtf);

}  // namespace tavelo::books
