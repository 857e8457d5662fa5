#include "manager/core/lesson_save.h"

#include "common/db/bd.h"
#include "common/db/recordset.h"
#include "common/db/transaction.h"
#include "common/util/msgbox.h"
#include "common/util/text_routines.h"
#include "common/util/util_texto.h"
#include "manager/core/catalog_sets.h"
#include "manager/core/command_line.h"
#include "manager/core/estrutura_aula.h"
#include "manager/core/lesson_text.h"

namespace tavelo::manager {
namespace {

const QString kModos = QStringLiteral("RSSubM");
const QString kOpcoes = QStringLiteral("RSOpcao");
const QString kPecas = QStringLiteral("RSPeca");

// The name a file is looked up by: without its folder and without what follows
// its first "." (a name without one is not looked up: nothing stands before it).
QString nomeDeBusca(const QString& arquivo, bool semPontoVazio) {
  const UtilTexto& ut = utilTexto();
  const QString nome = ut.NomeDoArquivo(arquivo);
  if (!nome.contains(QLatin1Char('.'))) return semPontoVazio ? QString() : nome;
  return ut.Antes(nome, QStringLiteral("."));
}

// One record set being written: its field numbers by name, and the first fault.
class Escrita {
 public:
  Escrita(BD& bd, const QString& alias)
      : alias_(alias), rs_(bd.ExisteAlias(alias) ? bd.GetRecordSet(alias) : nullptr) {
    if (!rs_) erro_ = QStringLiteral("%1 não está aberto").arg(alias);
  }
  bool ok() const { return erro_.isEmpty(); }
  const QString& erro() const { return erro_; }
  db::RecordSet* rs() { return rs_; }

  void adiciona() {
    if (ok()) check(rs_->addNew());
  }
  void troca(const char* campo, const QVariant& valor) {
    if (!ok()) return;
    const int i = rs_->fieldIndex(QString::fromLatin1(campo));
    if (i < 0) return fail(QStringLiteral("campo %1 ausente").arg(QString::fromLatin1(campo)));
    check(rs_->setValue(i, valor));
  }
  void atualiza() {
    if (ok()) check(rs_->update());
  }
  void apaga() {
    if (ok()) check(rs_->deleteCurrent());
  }
  // The filtered view's record at index r.
  void posiciona(int r) {
    if (ok()) check(rs_->setPosition(r));
  }

 private:
  void check(const db::Fault& f) {
    if (f) fail(f.description);
  }
  void fail(const QString& text) {
    if (rs_) rs_->cancelUpdate();
    erro_ = alias_ + QStringLiteral(": ") + text;
  }
  QString alias_;
  db::RecordSet* rs_;
  QString erro_;
};

}  // namespace

bool LessonSave::falha(const QString& set, const QString& erro) {
  Q_UNUSED(set);
  if (erro_.isEmpty()) erro_ = erro;
  return false;
}

bool LessonSave::confere(const QString& texto, qint32 code, EstruturaAula& aula, QString& motivo) {
  const LeituraEstrutura lida = LeEstruturaAula(texto, aula);
  if (!lida.aceita) {
    motivo = lida.motivo;
    return false;
  }
  // A flag or a count can look right in a text that is not a lesson's; the
  // code must name a lesson. Looked up without moving "Aulas": its current row
  // is the lesson last launched, which the game reply reads.
  if (code <= 0 || !valoresDe(bd_, QStringLiteral("Aulas"), QStringLiteral("AU_Cod")).contains(code)) {
    motivo = QStringLiteral("não há aula com esse código");
    return false;
  }
  return true;
}

void LessonSave::recusa(qint32 code, const QString& motivo) {
  bd_.Log(QStringLiteral("Aula %1 não gravada: %2").arg(code).arg(motivo));
  MsgAviso(QStringLiteral("A aula %1 não foi gravada: %2").arg(code).arg(motivo), vbExclamation);
}

bool LessonSave::GravaTexto(const QString& texto) {
  const qint32 code = CodigoDoTexto(texto);
  EstruturaAula aula;
  QString motivo;
  if (!confere(texto, code, aula, motivo)) {
    recusa(code, motivo);
    return false;
  }
  return GravaEstruturaAula(code, aula);
}

bool LessonSave::GravaEstruturaAula(qint32 code, const EstruturaAula& aula) {
  texts_.AbrePecasAula(code);
  erro_.clear();
  bool ok = false;
  {
    db::Transaction t(bd_);
    if (!t.began()) {
      erro_ = QStringLiteral("a transação não começou");
    } else {
      ok = gravaModos(code, aula) && gravaOpcoes(code, aula) && gravaPecas(code, aula);
      for (const QString& set : {kModos, kOpcoes, kPecas})
        if (bd_.ExisteAlias(set)) filtraIguais(bd_, set, {});
      ok = ok && t.commit();
    }
  }  // not committed: rolled back here
  if (ok) {
    releConjuntos();
    return true;
  }
  // Nothing of a refused save stays: the rows as they were, and the sets read
  // again. A set whose read fails refuses until the next save opens it again
  // (AbrePecasAula): it is never written from as if it were empty.
  for (const QString& set : {kPecas, kModos, kOpcoes})
    if (bd_.ExisteAlias(set) && !bd_.ReAtualizaRecordSet(set, false))
      bd_.Log(set + QStringLiteral(" não pôde ser lido de novo depois da gravação recusada"));
  recusa(code, erro_.isEmpty() ? QStringLiteral("a transação não terminou") : erro_);
  return false;
}

void LessonSave::releConjuntos() {
  // "RSOA" (the options with their commands) and the script's pieces "RSSubP"
  // hold the rows as they were read; the sets the save wrote through already
  // hold what it stored, and the one-lesson sets are read for each text. A
  // read that fails is tried once more; a set that still cannot be read
  // refuses, and no lesson text is made from it until it is read again.
  for (const QString& set : {QStringLiteral("RSOA"), QStringLiteral("RSSubP")})
    if (bd_.ExisteAlias(set) && !bd_.ReAtualizaRecordSet(set, false) && !bd_.Reabre(set))
      bd_.Log(set + QStringLiteral(" não pôde ser lido de novo depois da gravação"));
}

bool LessonSave::gravaModos(qint32 code, const EstruturaAula& aula) {
  Escrita w(bd_, kModos);
  if (!w.ok()) return falha(kModos, w.erro());
  filtraIguais(bd_, kModos, {{QStringLiteral("AU_Cod"), code}});
  const int old = w.rs()->recordCount();
  const int n = aula.Modos.ubound();
  for (int k = 1; k <= n && w.ok(); ++k) {
    const lesson::ModoAula& m = aula.Modos(k);
    // A mode is matched by its number, never by content.
    if (!achaIgual(bd_, QStringLiteral("SM_Sequencia"), k, kModos)) {
      w.adiciona();
      w.troca("AU_Cod", code);
      w.troca("SM_Sequencia", k);
    }
    w.troca("AT_Cod", m.CodAtividade);
    w.troca("MD_Cod", m.CodModo);
    w.troca("SM_Figura", m.ComFigura ? -1 : 0);
    w.troca("SM_Som", m.ComSom ? -1 : 0);
    w.troca("SM_Texto", m.ComTexto ? -1 : 0);
    w.troca("SM_Opcao", leadingNumber(m.Opcao));
    w.atualiza();
  }
  // Rows above the modes received go, from the last.
  if (old > n) {
    for (int r = w.rs()->recordCount() - 1; r >= 0 && w.ok(); --r) {
      const int seq =
          numero32(w.rs()->valueAt(r, w.rs()->fieldIndex(QStringLiteral("SM_Sequencia"))).toString());
      if (seq <= n) continue;
      w.posiciona(r);
      w.apaga();
    }
  }
  return w.ok() || falha(kModos, w.erro());
}

struct LessonSave::Midia {
  // The code of an existing row by code, else by the file's name; the log line otherwise.
  static std::optional<qint32> codigo(BD& bd, const char* tipo, qint32 cod, const QString& arquivo) {
    const bool figura = QLatin1String(tipo) == QLatin1String("FI");
    const QString alias = figura ? QStringLiteral("RSFig") : QStringLiteral("RSSom");
    const QString campoCod = figura ? QStringLiteral("FI_Cod") : QStringLiteral("SO_Cod");
    const QString campoNome = figura ? QStringLiteral("FI_NomeArq") : QStringLiteral("SO_NomeArq");
    if (cod != 0 && achaIgual(bd, campoCod, cod, alias)) return cod;
    if (arquivo.isEmpty()) return std::nullopt;
    const QString nome = nomeDeBusca(arquivo, true);
    if (!nome.isEmpty() && achaIgual(bd, campoNome, nome, alias))
      return numero32(campoTexto(bd, campoCod, alias));
    bd.Log((figura ? QStringLiteral("Figura não encontrado na Tabela FI_Cod=")
                   : QStringLiteral("Som não encontrado na Tabela SO_Cod=")) +
           QString::number(cod) + QStringLiteral(" - ") + arquivo);
    return std::nullopt;
  }
};

bool LessonSave::gravaOpcoes(qint32 code, const EstruturaAula& aula) {
  Escrita w(bd_, kOpcoes);
  if (!w.ok()) return falha(kOpcoes, w.erro());
  filtraIguais(bd_, kOpcoes, {{QStringLiteral("AU_Cod"), code}});
  const int old = w.rs()->recordCount();
  int written = 0;
  for (int k = 1; k <= aula.Opcoes.ubound() && w.ok(); ++k) {
    const lesson::OpcaoAula& op = aula.Opcoes(k);
    if (op.Comando) continue;
    // Only the slots a record of the text names are options: the slots of the
    // kind's commands come back empty and are no rows of the lesson. The
    // named ones are matched to the lesson's rows in order.
    if (!aula.OpcaoNomeada[size_t(k - 1)]) continue;
    ++written;
    if (written > old) {
      w.adiciona();
    } else {
      w.posiciona(written - 1);
    }
    w.troca("AU_Cod", code);
    w.troca("CM_Cod", op.CodComando);
    w.troca("OA_Texto", op.Texto);
    // An option's figure found neither by code nor by name keeps the row's own.
    if (const auto c = Midia::codigo(bd_, "FI", op.CodFigura, op.Figura)) w.troca("FI_Cod", *c);
    w.troca("OA_Aula", op.CodAulaOpcao);
    w.atualiza();
  }
  for (int r = old - 1; r >= written && w.ok(); --r) {
    w.posiciona(r);
    w.apaga();
  }
  return w.ok() || falha(kOpcoes, w.erro());
}

bool LessonSave::gravaPecas(qint32 code, const EstruturaAula& aula) {
  Escrita w(bd_, kPecas);
  if (!w.ok()) return falha(kPecas, w.erro());
  const int rows = aula.Pecas.ubound(1);
  const int cols = aula.Pecas.ubound(2);
  int p = 0;
  auto acha = [&](int j) { return achaIgual(bd_, QStringLiteral("SP_SeqSubPeca"), j, kPecas); };
  for (int i = 1; i <= rows && w.ok(); ++i) {
    filtraIguais(bd_, kPecas, {{QStringLiteral("AU_Cod"), code}, {QStringLiteral("SP_SeqPeca"), i}});
    ++p;
    if (aula.Pecas(i, 1).Nova) {
      // The piece goes; the pieces after it move up one number.
      for (int j = 1; j <= cols && w.ok(); ++j)
        if (acha(j)) w.apaga();
      --p;
      continue;
    }
    for (int j = 1; j <= cols && w.ok(); ++j) {
      const lesson::SubPeca& s = aula.Pecas(i, j);
      if (s.Nova) {
        if (acha(j)) w.apaga();
        continue;
      }
      if (!acha(j)) {
        w.adiciona();
        w.troca("AU_Cod", code);
        w.troca("SP_SeqSubPeca", j);
      }
      w.troca("SP_Texto", s.Texto);
      if (const auto c = Midia::codigo(bd_, "FI", s.CodFigura, s.Figura))
        w.troca("FI_Cod", *c);
      else if (s.Figura.isEmpty())
        w.troca("FI_Cod", 0);
      if (const auto c = Midia::codigo(bd_, "SO", s.CodSom, s.Som))
        w.troca("SO_Cod", *c);
      else if (s.Som.isEmpty())
        w.troca("SO_Cod", 0);
      w.troca("SP_Contorno", s.Contorno);
      // Animations: by code, else by their compiled text's name; a code
      // without a row is kept as it came.
      if (s.CodAnimacao != 0 &&
          achaIgual(bd_, QStringLiteral("AN_Cod"), s.CodAnimacao, QStringLiteral("RSAni"))) {
        w.troca("AN_Cod", s.CodAnimacao);
      } else if (!s.Animacao.isEmpty()) {
        const QString nome = nomeDeBusca(s.Animacao, false);
        if (achaIgual(bd_, QStringLiteral("AN_Compilada"), nome, QStringLiteral("RSAni"))) {
          w.troca("AN_Cod", numero32(campoTexto(bd_, QStringLiteral("AN_Cod"), QStringLiteral("RSAni"))));
        } else if (s.CodAnimacao != 0) {
          w.troca("AN_Cod", s.CodAnimacao);
        } else {
          bd_.Log(QStringLiteral("Animação não encontrada na Tabela AN_Cod=") +
                  QString::number(s.CodAnimacao) + QStringLiteral(" - ") + s.Animacao);
        }
      }
      w.troca("SP_Identificador", s.Valor);
      w.troca("SP_Opcao", s.Opcao);
      w.troca("SP_SeqPeca", p);
      w.atualiza();
    }
  }
  return w.ok() || falha(kPecas, w.erro());
}

}  // namespace tavelo::manager
