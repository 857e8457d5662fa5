#pragma once
// The demo catalogue: one discipline, project, topic, theme, level and course,
// a ready script of three attention lessons with figures and sounds, and a demo
// class with one pupil. Rows carry fixed codes and are added only when missing,
// so writing the catalogue again leaves one catalogue.
#include <QList>
#include <QString>

namespace tavelo::demo {

constexpr int kRoteiro = 9001;
constexpr int kAluno = 9001;
constexpr int kClasse = 9001;

// One media name of the demo: a figure drawn by code and/or a sound spoken
// from its word, with the codes of its FI_Figuras and SO_Sons rows (0: none).
struct Midia {
  QString nome;
  QString palavra;
  int figura;
  int som;
};
const QList<Midia>& midiasDemo();

// One attention lesson: its items (media names) pass one at a time; the item
// at `alvo` (0-based) is the target; `intervalo` is the seconds between items.
struct Aula {
  int codigo;
  QString nome;
  QString intervalo;
  QStringList itens;
  int alvo;
};
const QList<Aula>& aulasDemo();

// Adds the catalogue rows missing from the lesson database (which must hold
// the schema). False with a description when a write failed.
bool gravaCatalogo(const QString& arquivoAulas, QString* erro);
// Adds the demo class and pupil missing from the pupils' database.
bool gravaCadastros(const QString& arquivoCadastros, QString* erro);

}  // namespace tavelo::demo
