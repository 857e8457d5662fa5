#include "manager/core/lesson_text.h"

#include "common/db/bd.h"
#include "common/lesson/formato_aula.h"
#include "common/util/util_texto.h"
#include "manager/core/command_line.h"
#include "manager/core/script_sets.h"
#include "manager/core/state.h"

namespace tavelo::manager {
namespace {

using lesson::Marca;
using lesson::Marca_Texto;

// The tags and heads are spelt by the lesson-format module that reads them.
const QString& tag(Marca marca) { return Marca_Texto(marca); }
const QString& fieldSep() { return lesson::Separador_Campos(); }

// One lesson's sub-pieces with figure file, sound file and animation text;
// a sub-piece whose figure, sound or animation row is missing stays listed.
const QString kOneLessonPieces = QStringLiteral(
    "SELECT SP_SubPecas.*, FI_Figuras.FI_NomeArq, SO_Sons.SO_NomeArq, AN_Animacoes.AN_Compilada "
    "FROM (((AU_Aulas INNER JOIN SP_SubPecas ON AU_Aulas.AU_Cod = SP_SubPecas.AU_Cod) "
    "LEFT JOIN FI_Figuras ON SP_SubPecas.FI_Cod = FI_Figuras.FI_Cod) "
    "LEFT JOIN SO_Sons ON SP_SubPecas.SO_Cod = SO_Sons.SO_Cod) "
    "LEFT JOIN AN_Animacoes ON SP_SubPecas.AN_Cod = AN_Animacoes.AN_Cod "
    "WHERE SP_SubPecas.AU_Cod = ? "
    "ORDER BY SP_SubPecas.AU_Cod, SP_SubPecas.SP_SeqPeca, SP_SubPecas.SP_SeqSubPeca");

const QString kOneLessonModes = QStringLiteral(
    "SELECT SM_SubModos.* FROM SM_SubModos WHERE SM_SubModos.AU_Cod = ? ORDER BY SM_SubModos.SM_Sequencia");

QString bounds(qint32 rows, qint32 columns) { return lesson::Cabeca_Limites(rows, columns); }

}  // namespace

bool LessonTextBuilder::readable(const QString& alias) {
  if (bd_.Reabre(alias)) return true;
  failed_ = true;
  return false;
}

bool LessonTextBuilder::finds(const QString& field, qint32 value, const QString& alias) {
  bd_.findEqual(field, value, alias);
  return !bd_.FimDeArquivo(alias);
}

QString LessonTextBuilder::lookUp(const QString& field, qint32 value, const QString& alias,
                                  const QString& result) {
  return bd_.findEqual(field, value, alias, result);
}

qint32 LessonTextBuilder::intField(const QString& field, const QString& alias) {
  return numero32(bd_.Campo(field, alias).toString());
}

QString LessonTextBuilder::setOfLesson(const QString& main, const QString& aux, const QString& query,
                                       qint32 code) {
  // A set whose read failed is read again; one that does not open refuses the
  // text, which its caller tells (only logged here: no box inside a handler).
  if (!bd_.Reabre(main)) (void)bd_.openWithParameters(query, main, {code}, 3, 3, 1, false);
  if (bd_.ExisteAlias(main) && finds(QStringLiteral("AU_Cod"), code, main)) return main;
  (void)bd_.openWithParameters(query, aux, {code}, 3, 3, 1, false);
  readable(aux);
  return aux;
}

bool LessonTextBuilder::onLesson(const QString& set, qint32 code) {
  return !bd_.FimDeArquivo(set) && intField(QStringLiteral("AU_Cod"), set) == code;
}

QString LessonTextBuilder::TextoAulaBanco(qint32 code) {
  if (st_.ModoMT) return PecasAulaRoteiro(code);
  failed_ = false;
  const QString set =
      setOfLesson(QStringLiteral("RSSubP"), QStringLiteral("RSSubPAux"), kOneLessonPieces, code);
  if (failed_) return QString();
  qint32 columns = 0;
  QString records;
  while (onLesson(set, code)) {
    columns = qMax(columns, intField(QStringLiteral("SP_SeqSubPeca"), set));
    records += bd_.RetornaRegistroString(1, set, tag(Marca::SubPeca), tag(Marca::Peca));
  }
  // The lesson's last row gives the highest piece number; an empty set gives 0.
  bd_.MoveRegistroAnterior(set);
  const qint32 rows = intField(QStringLiteral("SP_SeqPeca"), set);
  const QString modes = ModosAulaBanco(code);
  const QString options = OpcoesAulaBanco(code);
  return made(bounds(rows, columns) + records + tag(Marca::Modos) + modes + tag(Marca::Opcoes) + options);
}

QString LessonTextBuilder::PecasAulaRoteiro(qint32 code) {
  failed_ = false;
  AbrePecasAula(code);
  const QString set = QStringLiteral("RSPeca");
  for (const QString& alias :
       {set, QStringLiteral("RSFig"), QStringLiteral("RSSom"), QStringLiteral("RSAni")})
    if (!readable(alias)) return QString();
  QString head;
  QString records;
  if (!finds(QStringLiteral("AU_Cod"), code, set)) {
    // The requested lesson's own code marks a lesson without sub-pieces.
    head = QString::number(code) + tag(Marca::CodAula) + bounds(0, 0);
  } else {
    qint32 columns = 0;
    while (onLesson(set, code)) {
      columns = qMax(columns, intField(QStringLiteral("SP_SeqSubPeca"), set));
      const QString figure = lookUp(QStringLiteral("FI_Cod"), intField(QStringLiteral("FI_Cod"), set),
                                    QStringLiteral("RSFig"), QStringLiteral("FI_NomeArq"));
      const QString sound = lookUp(QStringLiteral("SO_Cod"), intField(QStringLiteral("SO_Cod"), set),
                                   QStringLiteral("RSSom"), QStringLiteral("SO_NomeArq"));
      const QString animation = lookUp(QStringLiteral("AN_Cod"), intField(QStringLiteral("AN_Cod"), set),
                                       QStringLiteral("RSAni"), QStringLiteral("AN_Compilada"));
      const QString& sep = tag(Marca::SubPeca);
      const QString& end = tag(Marca::Peca);
      QString row = bd_.RetornaRegistroString(1, set, sep, end);
      row.chop(end.size());
      records += row + sep + figure + sep + sound + sep + animation + end;
    }
    bd_.MoveRegistroAnterior(set);
    head = bounds(intField(QStringLiteral("SP_SeqPeca"), set), columns);
  }
  const QString modes = ModosAulaBanco(code);
  const QString options = OpcoesAulaBanco(code);
  return made(head + records + tag(Marca::Modos) + modes + tag(Marca::Opcoes) + options);
}

QString LessonTextBuilder::ModosAulaBanco(qint32 code) {
  const QString set =
      setOfLesson(QStringLiteral("RSSubM"), QStringLiteral("RSSubMAux"), kOneLessonModes, code);
  int n = 0;
  QString records;
  while (!failed_ && onLesson(set, code)) {
    records += bd_.RetornaRegistroString(1, set, fieldSep(), tag(Marca::Modo));
    ++n;
  }
  return lesson::Cabeca_Contagem(n) + records;
}

QString LessonTextBuilder::OpcoesAulaBanco(qint32 code) {
  const UtilTexto& ut = utilTexto();
  QString options;
  const QString oa = QStringLiteral("RSOA");
  // The options of a set that could not be read would pass for a lesson without options.
  for (const QString& alias :
       {oa, QStringLiteral("Aulas"), QStringLiteral("RSFig"), QStringLiteral("RSNomeOp")})
    if (!readable(alias)) return QString();
  if (finds(QStringLiteral("AU_Cod"), code, oa)) {
    while (onLesson(oa, code)) {
      const QString row = bd_.RetornaRegistroString(1, oa, fieldSep(), tag(Marca::Opcao));
      const QString core = ut.Antes(row, tag(Marca::Opcao), 1);
      const qint32 figureCode = numero32(ut.PegaCampos(core, lesson::campo_opcao::CodFigura, fieldSep(), 1));
      const qint32 lesson = numero32(ut.PegaCampos(core, lesson::campo_opcao::CodAulaOpcao, fieldSep(), 1));
      const QString name =
          lookUp(QStringLiteral("AU_Cod"), lesson, QStringLiteral("Aulas"), QStringLiteral("AU_Nome"));
      const QString file =
          lookUp(QStringLiteral("FI_Cod"), figureCode, QStringLiteral("RSFig"), QStringLiteral("FI_NomeArq"));
      options += core + fieldSep() + (lesson > 0 ? name : QString()) + fieldSep() +
                 (figureCode >= 1 ? file : QString()) + tag(Marca::Opcao);
    }
  }
  const qint32 kind =
      numero32(lookUp(QStringLiteral("AU_Cod"), code, QStringLiteral("Aulas"), QStringLiteral("TA_Cod")));
  if (kind <= 0) return QString();
  const QString names = QStringLiteral("RSNomeOp");
  bd_.Filtro(QStringLiteral("TA_Cod=%1").arg(kind), names);
  const qint32 k = bd_.NumeroTotalDeRegistros(names);
  if (k <= 0) return QString();
  const QString commands = bd_.RetornaRegistroString(k, names, fieldSep(), tag(Marca::Comando));
  bd_.Filtro(QString(), names);
  return lesson::Cabeca_Contagem(k) + options + tag(Marca::Comandos) + commands;
}

void LessonTextBuilder::AbrePecasAula(qint32 code) {
  // A set that does not open (or whose last read failed, which counts as not
  // open) refuses the text or the save that needs it; they say so, once.
  (void)bd_.openWithParameters(
      QStringLiteral("SELECT SP_SubPecas.* FROM SP_SubPecas WHERE SP_SubPecas.AU_Cod = ? "
                     "ORDER BY SP_SubPecas.AU_Cod, SP_SubPecas.SP_SeqPeca, "
                     "SP_SubPecas.SP_SeqSubPeca"),
      QStringLiteral("RSPeca"), {code}, 1, 3, 1, false);
  const QString modes = QStringLiteral("RSSubM");
  if (!bd_.ExisteAlias(modes) || !finds(QStringLiteral("AU_Cod"), code, modes)) AbreModosRoteiro(bd_, st_, 0);
  if (!bd_.ExisteAlias(QStringLiteral("RSOpcao")))
    (void)bd_.openWithParameters(QStringLiteral("Select * from OA_OpcoesDeAula order by AU_Cod"),
                                 QStringLiteral("RSOpcao"), {}, 1, 3, 1, false);
  if (!bd_.ExisteAlias(QStringLiteral("RSAni")))
    (void)bd_.openWithParameters(QStringLiteral("Select * from AN_Animacoes"), QStringLiteral("RSAni"), {}, 1,
                                 3, 1, false);
}

}  // namespace tavelo::manager
