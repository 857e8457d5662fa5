#include "drawing/core/model/gravacao.h"

#include <QDate>

#include "common/db/transaction.h"
#include "common/util/clock.h"
#include "common/util/msgbox.h"
#include "drawing/core/model/numeros.h"
#include "drawing/core/model/objetos.h"

namespace tavelo::drawing {

namespace {
const QString kDesenho = QStringLiteral("RSDesenho");

QString hoje() { return Clock::today().toString(QStringLiteral("yyyy-MM-dd")); }

enum class Apagadas { Nenhuma, Todas, Recusada };

// Reads a set again after a store. A read that fails is tried once more, said
// when that fails too, and leaves the set refusing until it is read again:
// never one that reads as empty. mostraErro false: a second failure is only logged.
void releConjunto(BD& banco, const QString& alias, bool mostraErro = true) {
  if (!banco.ExisteAlias(alias) || !banco.ReAtualizaRecordSet(alias, false)) banco.Reabre(alias, mostraErro);
}

// Deletes the rows of one drawing from a table through an alias opened on them.
// A refused delete stops there (the database object reports it): the save is undone.
Apagadas apagaLinhas(BD& banco, BancosDesenho& b, const QString& alias, const QString& tabela,
                     qint32 codigo) {
  b.abrePorCodigo(banco, alias, tabela, codigo);
  banco.MoveParaComecoDeArquivo(alias);
  if (banco.FimDeArquivo(alias)) return Apagadas::Nenhuma;
  while (!banco.FimDeArquivo(alias)) {
    if (!banco.RegistroApaga(alias, 1, false)) return Apagadas::Recusada;
    banco.MoveProximoRegistro(alias);
  }
  return Apagadas::Todas;
}

// The detail column of an object row. An image object's figure that its code
// cannot name (a turned or recoloured triangle or parallelogram, whose
// pictures are files without a row; a stamp figure without a row) rides in the
// detail column, which these objects leave empty; the loaders take it back.
// An upright shape keeps its empty detail: the loaders give it that figure.
QString detalheGravado(const ObjetoAula& o, const Desenho& d) {
  if (o.FI_Cod != 0 || !o.OB_Detalhe.isEmpty() || o.FI_NomeArq.isEmpty()) return o.OB_Detalhe;
  if (o.TP_Cod == tipo::Figura) return o.FI_NomeArq;
  if (figuraDeForma(o.TP_Cod, o.FI_NomeArq) && o.FI_NomeArq != figuraDePe(o.TP_Cod, o.CR_Rgb, d.Cores))
    return o.FI_NomeArq;
  return o.OB_Detalhe;
}

// The object rows of a drawing, added through its alias.
bool gravaObjetos(BD& banco, const QString& alias, qint32 codigo, const Desenho& d) {
  for (int i = 1; i <= limite(d.Objetos); ++i) {
    const ObjetoAula& o = d.Objetos[i];
    if (o.OB_Sequencia == 0 || o.TP_Cod == 0) continue;
    banco.RegistroAdiciona(alias);
    banco.RegistroInclui(QStringLiteral("DS_Cod"), codigo, alias);
    banco.RegistroInclui(QStringLiteral("TP_Cod"), o.TP_Cod, alias);
    banco.RegistroInclui(QStringLiteral("OB_Sequencia"), o.OB_Sequencia, alias);
    banco.RegistroInclui(QStringLiteral("OB_Ordem"), o.OB_Ordem, alias);
    banco.RegistroInclui(QStringLiteral("CR_Cod"), o.CR_Cod, alias);
    banco.RegistroInclui(QStringLiteral("OB_Detalhe"), detalheGravado(o, d), alias);
    banco.RegistroInclui(QStringLiteral("OB_X1"), o.OB_X1, alias);
    banco.RegistroInclui(QStringLiteral("OB_Y1"), o.OB_Y1, alias);
    banco.RegistroInclui(QStringLiteral("OB_X2"), o.OB_X2, alias);
    banco.RegistroInclui(QStringLiteral("OB_Y2"), o.OB_Y2, alias);
    banco.RegistroInclui(QStringLiteral("OB_Fixo"), o.OB_Fixo ? -1 : 0, alias);
    banco.RegistroInclui(QStringLiteral("FI_Cod"), o.FI_Cod, alias);
    banco.RegistroInclui(QStringLiteral("SO_Cod"), o.SO_Cod, alias);
    if (!banco.RegistroAtualiza(alias)) {
      banco.CancelaAdicao(alias);  // a refused row is kept pending by the database object
      return false;
    }
  }
  return true;
}

enum class Cabecalho { Gravado, NaoEncontrado, Recusado };

// The header columns every save writes. A refused write has been reported by the database object.
Cabecalho gravaCabecalho(BD& banco, qint32 codigo, Desenho& d, BancosDesenho& b) {
  // A set whose read failed is no drawing missing: read again, or the save is refused (said).
  if (!banco.Reabre(kDesenho, true)) return Cabecalho::Recusado;
  if (banco.findEqual(QStringLiteral("DS_Cod"), codigo, kDesenho, 0, false).isEmpty())
    return Cabecalho::NaoEncontrado;
  CabecalhoDesenho& c = d.cabecalho;
  if (c.DS_Texto.isEmpty()) c.DS_Texto = QStringLiteral(" ");
  banco.RegistroTroca(QStringLiteral("FI_Cod"), c.FI_Cod, kDesenho, 0);
  banco.RegistroTroca(QStringLiteral("SO_Cod"), c.SO_Cod, kDesenho, 0);
  banco.RegistroTroca(QStringLiteral("CR_Cod"), b.codigoCor(c.CR_Rgb), kDesenho, 2);
  banco.RegistroTroca(QStringLiteral("DS_Texto"), c.DS_Texto, kDesenho, 1);
  const bool ok = banco.RegistroAtualiza(kDesenho);
  if (!ok) banco.CancelaEdicao(kDesenho);  // kept pending by the database object when refused
  releConjunto(banco, kDesenho);
  return ok ? Cabecalho::Gravado : Cabecalho::Recusado;
}

// A failed save, its transaction already rolled back: rows the database
// refused, kept pending in their sets, go with the rest, the sets read the
// database again, and the reason is said (a refused write has said its own).
bool desfaz(BD& banco, const QStringList& aliases, const QString& motivo) {
  for (const QString& a : aliases) {
    if (banco.ExisteAlias(a)) {
      banco.CancelaAdicao(a);
      banco.CancelaEdicao(a);
    }
    releConjunto(banco, a, false);  // the reason is said below
  }
  if (!motivo.isEmpty()) MsgBox(motivo, vbCritical);
  return false;
}

}  // namespace

QString Motivo_Sem_Desenho(qint32 aluno, BancosDesenho& b) {
  if (aluno <= 0) return QStringLiteral("Nenhum aluno foi escolhido: o desenho não foi gravado.");
  // The sets hold the drawings of one pupil: another's would take this drawing in.
  if (!b.cadastrosAbertos() || b.alunoAberto() != aluno)
    return QStringLiteral("Os desenhos do aluno não puderam ser abertos: o desenho não foi gravado.");
  // A drawing of a pupil the register does not hold could never be listed again.
  if (!b.alunoCadastrado(aluno))
    return QStringLiteral("O aluno %1 não está cadastrado: o desenho não foi gravado.").arg(aluno);
  return {};
}

bool Grava_Cabecalho_Desenho(float& codigo, qint32 aluno, float classe, const QString& nome, bool novo,
                             const Desenho& d, const OrigemDesenho& origem, BancosDesenho& b) {
  BD& banco = b.BancoCadastros;
  if (!novo) {
    if (!banco.Reabre(kDesenho, true) ||
        banco.findEqual(QStringLiteral("DS_Cod"), inteiro32(codigo), kDesenho, 0, false).isEmpty())
      return false;
    banco.RegistroTroca(QStringLiteral("DS_Data"), hoje(), kDesenho);
    const bool ok = banco.RegistroAtualiza(kDesenho);
    if (!ok) banco.CancelaEdicao(kDesenho);  // kept pending by the database object when refused
    releConjunto(banco, kDesenho);
    return ok;
  }
  // The class given when the register has it, else the pupil's own: the hubs
  // give none. A pupil in no class leaves the column empty, never a class 0.
  const qint32 turma = b.classeDoAluno(aluno, inteiro32(classe));
  banco.RegistroAdiciona(kDesenho);
  banco.RegistroInclui(QStringLiteral("DS_Nome"), nome, kDesenho);
  banco.RegistroInclui(QStringLiteral("AL_Cod"), aluno, kDesenho);
  banco.RegistroInclui(QStringLiteral("CL_Cod"), turma > 0 ? QVariant(turma) : QVariant(), kDesenho);
  banco.RegistroInclui(QStringLiteral("DS_AulaBase"), origem.aulaBase, kDesenho);
  banco.RegistroInclui(QStringLiteral("DS_Data"), hoje(), kDesenho);
  banco.RegistroInclui(QStringLiteral("CR_Cod"), b.codigoCor(d.cabecalho.CR_Rgb), kDesenho);
  if (origem.marcasAtivas) banco.RegistroInclui(QStringLiteral("DS_Gaveta"), origem.gaveta, kDesenho);
  banco.RegistroInclui(QStringLiteral("DS_Texto"), d.cabecalho.DS_Texto, kDesenho);
  if (!banco.RegistroAtualiza(kDesenho)) {
    banco.CancelaAdicao(kDesenho);  // kept pending by the database object when refused
    return false;
  }
  // The key of the row just written: reading it back by name would give the
  // first drawing of that name (every marks-mode save shares one name).
  codigo = float(BancosDesenho::numero(banco, QStringLiteral("DS_Cod"), kDesenho));
  // Read again for the lists; the row is written whether or not this read works.
  releConjunto(banco, kDesenho);
  return codigo > 0;
}

bool Grava_Aula(float codigoAula, Desenho& d, BancosDesenho& b) {
  BD& banco = b.BancoDesenho;
  const qint32 codigo = inteiro32(codigoAula);
  const QStringList sets = {kDesenho,
                            QStringLiteral("RSSubM"),
                            QStringLiteral("RSSubMAula"),
                            QStringLiteral("RSObjeto"),
                            QStringLiteral("RSCarimbo"),
                            QStringLiteral("RSIcone")};
  b.progresso(1);
  // One transaction, ended however the save is left; a begin or commit that
  // fails is said by the database object.
  db::Transaction t(banco, true);
  if (!t.began()) return false;
  const auto falha = [&](const QString& motivo) {
    t.rollback();
    return desfaz(banco, sets, motivo);
  };
  struct Tabela {
    const char* alias;
    const char* tabela;
    const char* falta;
  };
  static const Tabela tabelas[] = {{"RSObjeto", "OB_Objetos", " não encontrado Objetos"},
                                   {"RSSubMAula", "AM_AtividadesModos", " não encontrado SubModos"},
                                   {"RSCarimbo", "CA_Carimbos", " não encontrado Carimbos"},
                                   {"RSIcone", "IC_Icones", " não encontrado Icones"}};
  for (const Tabela& t : tabelas) {
    switch (apagaLinhas(banco, b, QString::fromLatin1(t.alias), QString::fromLatin1(t.tabela), codigo)) {
      case Apagadas::Todas: break;
      case Apagadas::Nenhuma:
        banco.Log(QStringLiteral("Aula: ") + QString::number(codigo) + QString::fromUtf8(t.falta));
        break;
      case Apagadas::Recusada: return falha(QString());
    }
  }
  b.progresso(2);
  switch (gravaCabecalho(banco, codigo, d, b)) {
    case Cabecalho::Gravado: break;
    case Cabecalho::NaoEncontrado:
      return falha(
          QStringLiteral("Aula %1 não encontrada no banco de desenhos: nada foi gravado.").arg(codigo));
    case Cabecalho::Recusado: return falha(QString());
  }
  b.progresso(2);
  if (d.Atividade == 0) d.Atividade = 1;
  if (d.ModoAtual == 0) d.ModoAtual = 1;
  const QString subM = QStringLiteral("RSSubM");
  if (!d.vazia(Estrutura::AtividadesModos)) {
    // One pair per lesson: the activity and mode in force.
    banco.RegistroAdiciona(subM);
    banco.RegistroInclui(QStringLiteral("DS_Cod"), codigo, subM);
    banco.RegistroInclui(QStringLiteral("AM_Sequencia"), 1, subM);
    banco.RegistroInclui(QStringLiteral("DM_Cod"), d.ModoAtual, subM);
    banco.RegistroInclui(QStringLiteral("DA_Cod"), d.Atividade, subM);
    if (!banco.RegistroAtualiza(subM)) return falha(QString());
  }
  b.progresso(1);
  if (!d.vazia(Estrutura::Objetos) && !gravaObjetos(banco, QStringLiteral("RSObjeto"), codigo, d))
    return falha(QString());
  b.progresso(3);
  const std::pair<const QList<Carimbo>*, std::pair<QString, QString>> listas[] = {
      {&d.Carimbos, {QStringLiteral("RSCarimbo"), QStringLiteral("CA_Seq")}},
      {&d.Icones, {QStringLiteral("RSIcone"), QStringLiteral("IC_Seq")}}};
  for (const auto& [lista, onde] : listas) {
    for (int i = 1; i <= limite(*lista); ++i) {
      const Carimbo& c = (*lista)[i];
      if (c.FI_Cod <= 0) continue;
      banco.RegistroAdiciona(onde.first);
      banco.RegistroInclui(QStringLiteral("DS_Cod"), codigo, onde.first);
      banco.RegistroInclui(onde.second, c.Seq, onde.first);
      banco.RegistroInclui(QStringLiteral("FI_Cod"), c.FI_Cod, onde.first);
      if (!banco.RegistroAtualiza(onde.first)) return falha(QString());
    }
  }
  b.progresso(1);
  if (!t.commit()) return desfaz(banco, sets, QString());  // rolled back
  // Committed: the sets are only read again for the screens that show them.
  for (const QString& a : sets) releConjunto(banco, a);
  return true;
}

bool Grava_Desenho(float& codigo, const QString& nome, qint32 aluno, float classe, bool novo, Desenho& d,
                   const OrigemDesenho& origem, BancosDesenho& b) {
  // Only the pupil whose sets are open can receive a drawing: a save without
  // one would write through the lesson's code into another pupil's drawing.
  if (const QString motivo = Motivo_Sem_Desenho(aluno, b); !motivo.isEmpty()) {
    MsgBox(motivo, vbExclamation);
    return false;
  }
  if (nome.isEmpty()) {
    MsgBox(QStringLiteral("Nome da aula não pode ser vazio!"), vbOKOnly);
    return false;
  }
  BD& banco = b.BancoCadastros;
  const QStringList sets = {kDesenho, QStringLiteral("RSObjeto")};
  const float antes = codigo;
  const QString naoEncontrado =
      QStringLiteral("Desenho %1 não encontrado nos desenhos do aluno: nada foi gravado.")
          .arg(inteiro32(codigo));
  // A set whose read failed is read again first: a failed read is no missing drawing (said).
  if (!novo && !banco.Reabre(kDesenho, true)) return false;
  if (!novo && banco.findEqual(QStringLiteral("DS_Cod"), inteiro32(codigo), kDesenho, 0, false).isEmpty()) {
    MsgBox(naoEncontrado, vbCritical);
    return false;
  }
  db::Transaction t(banco, true);
  if (!t.began()) return false;
  // A save left halfway is rolled back, the caller's code kept.
  const auto falha = [&](const QString& motivo) {
    t.rollback();
    codigo = antes;
    return desfaz(banco, sets, motivo);
  };
  if (!Grava_Cabecalho_Desenho(codigo, aluno, classe, nome, novo, d, origem, b))
    return falha(QString());  // the database object has said why
  b.progresso(1);
  const qint32 cod = inteiro32(codigo);
  if (apagaLinhas(banco, b, QStringLiteral("RSObjeto"), QStringLiteral("OB_Objetos"), cod) ==
      Apagadas::Recusada)
    return falha(QString());
  if (const Cabecalho c = gravaCabecalho(banco, cod, d, b); c != Cabecalho::Gravado)
    return falha(c == Cabecalho::NaoEncontrado ? naoEncontrado : QString());
  b.progresso(2);
  if (!d.vazia(Estrutura::Objetos) && !gravaObjetos(banco, QStringLiteral("RSObjeto"), cod, d))
    return falha(QString());
  b.progresso(4);
  if (!t.commit()) {
    codigo = antes;
    return desfaz(banco, sets, QString());  // rolled back
  }
  // Committed: the set is only read again for the screens that show it.
  releConjunto(banco, QStringLiteral("RSObjeto"));
  return true;
}

}  // namespace tavelo::drawing
