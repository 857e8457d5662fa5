// Every demo lesson starts with what the pupil has to do, wherever its
// activity or program has a place for it. The lessons are read as the programs
// get them: the manager's lesson text through the lesson reader, the drawing
// lesson through the drawing editor's loader; a spoken instruction is the
// words its sound says.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

#include "common/config/tavelo_ruvo.h"
#include "common/lesson/estr_peca.h"
#include "common/util/paths.h"
#include "common/util/util_ambiente.h"
#include "demo/catalogo.h"
#include "drawing/core/model/bancos.h"
#include "drawing/core/model/carga.h"
#include "support/demo_lessons.h"

namespace tavelo::test {
namespace {

using Leitor = std::function<QString(const lesson::Aula&)>;

QString texto(const lesson::Aula& a, int i, int j) {
  return a.Pecas.contains(i, j) ? a.Pecas(i, j).Texto.trimmed() : QString();
}

// A piece's sound, as the words it speaks.
Leitor falaDe(int i, int j) {
  return [i, j](const lesson::Aula& a) {
    if (!a.Pecas.contains(i, j)) return QString();
    const demo::Som* s = demo::som(a.Pecas(i, j).Som);
    return s ? s->fala : QString();
  };
}

Leitor textoDe(int i, int j) {
  return [i, j](const lesson::Aula& a) { return texto(a, i, j); };
}

// The texts of a column, top to bottom: the exercise grid's operation signs under their title.
Leitor colunaDe(int j) {
  return [j](const lesson::Aula& a) {
    QStringList t;
    for (int i = 1; a.Pecas.contains(i, j); ++i) t << texto(a, i, j);
    return t.join(QLatin1Char(' ')).simplified();
  };
}

// The composition board shows the text of (1, 1) only when its first option has a text.
Leitor quadroDaComposicao() {
  return [](const lesson::Aula& a) {
    return a.Opcoes.contains(1) && !a.Opcoes(1).Texto.isEmpty() ? texto(a, 1, 1) : QString();
  };
}

// The given texts ("!" before every letter) laid from the grid cells named.
Leitor dadosNaGrade(QList<int> celulas) {
  return [celulas](const lesson::Aula& a) {
    QStringList partes;
    for (int c : celulas)
      for (int i = 2; a.Pecas.contains(i, 1); ++i) {
        const QStringList campos = a.Pecas(i, 1).Texto.split(QLatin1Char('$'));
        if (campos.size() >= 2 && campos[1].toInt() == c && campos[0].startsWith(QLatin1Char('!')))
          partes << QString(campos[0]).remove(QLatin1Char('!'));
      }
    return partes.join(QLatin1Char(' '));
  };
}

// The teaching document named by the header's contour, as plain text.
Leitor documentoDaGrade() {
  return [](const lesson::Aula& a) {
    if (!a.Pecas.contains(1, 1) || a.Pecas(1, 1).Contorno.isEmpty()) return QString();
    QFile f(nativePath(utilAmbiente().PastaSistema() + QStringLiteral("\\Tavelo2001\\Arqs\\") +
                       a.Pecas(1, 1).Contorno));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll()).remove(QRegularExpression(QStringLiteral("<[^>]*>"))).trimmed();
  };
}

struct ComLugar {
  int codigo;
  const char* onde;
  Leitor leitor;
};

TEST(DemoInstrucoes, EveryLessonWithAPlaceForItStartsWithWhatToDo) {
  ASSERT_FALSE(configuracaoDemo().isEmpty());
  const ComLugar comLugar[] = {
      {9134, "problem text (1, 3)", textoDe(1, 3)},
      {9135, "problem text (1, 3)", textoDe(1, 3)},
      {9136, "board text (1, 1)", quadroDaComposicao()},
      {9137, "board text (1, 1)", quadroDaComposicao()},
      {9141, "field's start sound (1, 1)", falaDe(1, 1)},
      {9142, "start sound (1, 1)", falaDe(1, 1)},
      {9143, "start sound (1, 1)", falaDe(1, 1)},
      {9144, "introduction (1, 1)", falaDe(1, 1)},
      {9145, "introduction (1, 1)", falaDe(1, 1)},
      {9161, "teaching document", documentoDaGrade()},
      {9162, "given text of the first row", dadosNaGrade({1})},
      {9163, "given text under the sentence", dadosNaGrade({73, 85})},
      {9211, "first page", textoDe(2, 1)},
      {9212, "first page", textoDe(2, 1)},
      {9222, "operation column", colunaDe(1)},
      {9223, "instructions (21, 1)", textoDe(21, 1)},
  };
  // The lessons whose activity or program has no place for an instruction;
  // the drawing lesson is read from its own database below.
  const QSet<int> semLugar = {9001, 9002, 9003, 9121, 9122, 9123, 9124, 9125, 9126, 9131,
                              9132, 9133, 9151, 9152, 9164, 9181, 9221, 9231, 9232, 9101};

  QSet<int> vistas;
  for (const AulaDemo& demo : aulasDemo()) {
    vistas << demo.codigo;
    const ComLugar* lugar = nullptr;
    for (const ComLugar& c : comLugar)
      if (c.codigo == demo.codigo) lugar = &c;
    if (!lugar) {
      EXPECT_TRUE(semLugar.contains(demo.codigo)) << "lesson " << demo.codigo << " is in neither list";
      continue;
    }
    lesson::Aula aula;
    QString t = demo.texto;
    ASSERT_TRUE(aula.Le_TextoAula(t).accepted) << demo.codigo;
    const QString instrucao = lugar->leitor(aula);
    // A sentence of a few words, not a single label or number.
    EXPECT_GE(instrucao.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 2)
        << "lesson " << demo.codigo << ", " << lugar->onde << ": \"" << instrucao.toStdString() << "\"";
  }
  for (const ComLugar& c : comLugar)
    EXPECT_TRUE(vistas.contains(c.codigo)) << c.codigo << " is not installed";

  // The drawing lesson says what to do with its initial sound.
  Tavelo_Ruvo config(Tavelo_Ruvo::Options::forDrawingEditor());
  ASSERT_TRUE(config.Init(configuracaoDemo(), QStringLiteral("\\CADASTROS.MDB")));
  drawing::Desenho desenho;
  drawing::BancosDesenho bancos(config);
  ASSERT_TRUE(bancos.Abre_Bancos(desenho));
  float codigo = 9101;
  ASSERT_FALSE(drawing::Carrega_Aula(codigo, desenho, bancos));
  const demo::Som* som = demo::som(QFileInfo(desenho.cabecalho.SO_NomeArq).completeBaseName());
  ASSERT_NE(som, nullptr) << desenho.cabecalho.SO_NomeArq.toStdString();
  EXPECT_GE(som->fala.split(QLatin1Char(' ')).size(), 2);
}

}  // namespace
}  // namespace tavelo::test
