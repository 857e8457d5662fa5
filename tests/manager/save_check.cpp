/*
 * Stores a lesson text on a single manager core on the lesson fixture and checks that it is stored
 * whole or not at all. The lesson's piece, mode and option rows are read before and after. When
 * the text is stored, the reader must accept it too, and each listed sub-piece's text must be
 * found at its place. Seeds come from a lesson generator written out with Monta_TextoAula, and a
 * mutation step inserts tags, separators and numbers into them.
 */
#include "tests/manager/save_check.h"

#include <QTemporaryDir>

#include <memory>

#include "common/lesson/estr_peca.h"
#include "common/util/msgbox.h"
#include "manager/core/estrutura_aula.h"
#include "manager/core/manager_core.h"
#include "tests/manager/kestal_fixture.h"
#include "tests/support/text_mutation.h"

namespace tavelo::manager::test {
namespace {

struct Scratch {
  QTemporaryDir dir;
  Installation in;
  std::unique_ptr<ManagerCore> core;
  Scratch() {
    in = makeInstallation(dir.path());
    qputenv("TAVELO_SYSDIR", in.sysDir.toUtf8());
    qputenv("TAVELO_RUNTIME_DIR", in.runDir.toUtf8());
    runSql(in.ruvoMdb(), lessonFixture());
    // The texts carry no revision: where one differs from what is stored the
    // save asks, and is answered yes so that it stores.
    setMessageBoxHandler([](const QString&, int style, const QString&) {
      // Only the low three bits of the style pick the buttons, so a yes/no box gets vbYes and any
      // other box gets its default answer.
      return (style & 7) == vbYesNo ? int(vbYes) : defaultAnswer(style);
    });
    core = std::make_unique<ManagerCore>();
    core->LeParametros(QStringLiteral("/cfg:") + in.cfgFile);
    core->AbreBancoAulas();
  }
  // Joins the three tables into one list with each row tagged P, M or O. The list is sorted on its
  // first five columns, so the before and after lists compare equal whatever order the rows are
  // stored in.
  QStringList rows(qint32 code) {
    return queryRows(in.ruvoMdb(),
                     QStringLiteral("SELECT 'P', SP_SeqPeca, SP_SeqSubPeca, AN_Cod, FI_Cod, SO_Cod, "
                                    "SP_Identificador, SP_Opcao, SP_Texto, SP_Contorno FROM SP_SubPecas "
                                    "WHERE AU_Cod = %1 UNION ALL SELECT 'M', SM_Sequencia, AT_Cod, MD_Cod, "
                                    "SM_Figura, SM_Texto, SM_Som, SM_Opcao, '', '' FROM SM_SubModos WHERE "
                                    "AU_Cod = %1 UNION ALL SELECT 'O', CM_Cod, FI_Cod, OA_Aula, OA_Texto, "
                                    "'', '', '', '', '' FROM OA_OpcoesDeAula WHERE AU_Cod = %1 ORDER BY 1, "
                                    "2, 3, 4, 5")
                         .arg(code));
  }
};

// Built once per process, so each text meets the rows that earlier stored texts left behind. The
// snapshot taken before each store covers for that.
Scratch& scratch() {
  static Scratch s;
  return s;
}

// Sub-piece (1,2) gets text "t12", CodFigura (1+2)%3 = 0, CodSom 2%2 = 0 and Valor 1. Every
// sub-piece names the same figure file.
lesson::Aula seedLesson(int code, int rows, int cols, int modes, int options) {
  lesson::Aula a;
  a.CodAula = float(code);
  a.Pecas.redim(rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) {
      lesson::SubPeca& p = a.Pecas(i, j);
      p.Texto = QStringLiteral("t%1%2").arg(i).arg(j);
      p.CodFigura = (i + j) % 3;
      p.Figura = QStringLiteral("C:\\Fig\\gato.bmp");
      p.CodSom = j % 2;
      p.Valor = qint16(i);
    }
  a.Modos.redim(modes);
  for (int k = 1; k <= modes; ++k)
    a.Modos(k) = {qint16(k), qint16(k), k % 2 == 0, true, false, QStringLiteral("1")};
  // With options = 0 the option table is not resized at all.
  if (options > 0) a.Opcoes.redim(options);
  for (int k = 1; k <= options; ++k)
    a.Opcoes(k) = {
        QStringLiteral("op%1").arg(k), {}, QStringLiteral("casa.bmp"), k, {}, 0, {}, 900 + k, k == 1};
  return a;
}

}  // namespace

QStringList saveSeeds() {
  // A copy of the 3-by-2 lesson 105 whose piece 2 is marked Nova. Its save takes a removal path,
  // which checkSave leaves to the save tests.
  lesson::Aula removes = seedLesson(105, 3, 2, 1, 1);
  removes.Pecas(2, 1).Nova = true;
  return {seedLesson(101, 2, 3, 2, 3).Monta_TextoAula(), seedLesson(105, 3, 4, 1, 0).Monta_TextoAula(),
          seedLesson(103, 1, 1, 5, 2).Monta_TextoAula(), removes.Monta_TextoAula(),
          QStringLiteral(
              "7<CODAULA>(1,1) 7<SPÇ>1<SPÇ>1<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ><SPÇ>x<SPÇ><SPÇ><SPÇ><SPÇ><SPÇ>0<PÇ>"
              "<VAA>(1) 7\t1\t1\t1\t0\t0\t0\t0<MD><VOA>(0)")};
}

QString mutateSave(const QString& text, QRandomGenerator& rng) {
  // The format's own tags and separators, so that edits produce texts close to valid ones.
  static const QStringList pieces = {
      QStringLiteral("<SPÇ>"),     QStringLiteral("<PÇ>"),        QStringLiteral("<VAA>"),
      QStringLiteral("<MD>"),      QStringLiteral("<VOA>"),       QStringLiteral("<OP>"),
      QStringLiteral("<VETPECA>"), QStringLiteral("<CODAULA>"),   QStringLiteral("\t"),
      QStringLiteral("("),         QStringLiteral(")"),           QStringLiteral(","),
      QStringLiteral("0"),         QStringLiteral("-1"),          QStringLiteral("True"),
      QStringLiteral("32768"),     QStringLiteral("99999999999"), QStringLiteral("2.5"),
      QStringLiteral("101"),       QStringLiteral("'"),           QStringLiteral("ç")};
  return tavelo::test::mutateWithPieces(text, rng, pieces, 60);
}

QString checkSave(const QString& text) {
  Scratch& s = scratch();
  // The code is read from the raw text before storing, so that a rejected text is compared against
  // the same lesson's rows.
  const qint32 code = CodigoDoTexto(text);
  const QStringList before = s.rows(code);
  // Only the Gravada result counts as stored; every other result must leave the rows unchanged.
  const bool stored = s.core->save().GravaTexto(text).resultado == Gravacao::Gravada;
  const QStringList after = s.rows(code);
  if (!stored) {
    if (after != before) return QStringLiteral("a rejected text changed lesson %1's rows").arg(code);
    return QString();
  }
  EstruturaAula aula;
  // A stored text must also be accepted when LeEstruturaAula reads it independently.
  if (!LeEstruturaAula(text, aula).aceita) return QStringLiteral("a text the reader rejects was stored");
  // Any sub-piece marked Nova ends the check as passed, because the pieces after it change places.
  for (int i = 1; i <= aula.Pecas.ubound(1); ++i)
    for (int j = 1; j <= aula.Pecas.ubound(2); ++j)
      if (aula.Pecas(i, j).Nova) return QString();  // pieces move: checked by the save tests
  for (int i = 1; i <= aula.Pecas.ubound(1); ++i)
    for (int j = 1; j <= aula.Pecas.ubound(2); ++j) {
      // The query is made for each place inside the text's bounds, including places the text does
      // not list.
      const QStringList texts =
          queryRows(s.in.ruvoMdb(), QStringLiteral("SELECT SP_Texto FROM SP_SubPecas WHERE "
                                                   "AU_Cod = %1 AND SP_SeqPeca = %2 AND "
                                                   "SP_SeqSubPeca = %3")
                                        .arg(code)
                                        .arg(i)
                                        .arg(j));
      // A sub-piece the text does not list is read as an empty one, and has no row.
      const bool igual = texts.isEmpty() ? aula.Pecas(i, j) == lesson::SubPeca{}
                                         : texts == QStringList{aula.Pecas(i, j).Texto};
      if (!igual)
        return QStringLiteral("sub-piece (%1, %2) of lesson %3 was not stored as sent")
            .arg(i)
            .arg(j)
            .arg(code);
    }
  // Reached only when every place within the bounds matched.
  return QString();
}

}  // namespace tavelo::manager::test
