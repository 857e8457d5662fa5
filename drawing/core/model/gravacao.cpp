#include "drawing/core/model/gravacao.h"

#include <QDate>

#include "common/db/leitura.h"
#include "common/db/transaction.h"
#include "common/util/clock.h"
#include "common/util/msgbox.h"
#include "drawing/core/model/carga.h"
#include "drawing/core/model/numeros.h"
#include "drawing/core/model/objetos.h"

namespace tavelo::drawing {

namespace {
// The pupil's drawings, where a new drawing's row is added.
const QString kDesenho = QStringLiteral("RSDesenho");
// The header row of the drawing being saved, read by its code.
const QString kAtual = QStringLiteral("RSDesenhoAtual");

QString hoje() { return Clock::today().toString(QStringLiteral("yyyy-MM-dd")); }

enum class Apagadas { Nenhuma, Todas, Recusada };

// Deletes the rows of one drawing from a table through an alias opened on them.
// A set that cannot be read, or a refused delete, stops there (the database
// object reports it): the save is undone.
Apagadas apagaLinhas(BD& banco, BancosDesenho& b, const QString& alias, const QString& tabela,
                     qint32 codigo) {
  if (!b.abrePorCodigo(banco, alias, tabela, codigo)) return Apagadas::Recusada;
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

// The header columns every save writes, on the drawing's own row read now. A
// refused write, or a row that could not be read, has been reported by the
// database object.
Cabecalho gravaCabecalho(BD& banco, qint32 codigo, Desenho& d, BancosDesenho& b) {
  if (!b.abrePorCodigo(banco, kAtual, QStringLiteral("DS_Desenhos"), codigo)) return Cabecalho::Recusado;
  banco.MoveParaComecoDeArquivo(kAtual);
  if (banco.FimDeArquivo(kAtual)) return Cabecalho::NaoEncontrado;
  CabecalhoDesenho& c = d.cabecalho;
  if (c.DS_Texto.isEmpty()) c.DS_Texto = QStringLiteral(" ");
  banco.RegistroTroca(QStringLiteral("FI_Cod"), c.FI_Cod, kAtual, 0);
  banco.RegistroTroca(QStringLiteral("SO_Cod"), c.SO_Cod, kAtual, 0);
  banco.RegistroTroca(QStringLiteral("CR_Cod"), b.codigoCor(c.CR_Rgb), kAtual, 2);
  banco.RegistroTroca(QStringLiteral("DS_Texto"), c.DS_Texto, kAtual, 1);
  const bool ok = banco.RegistroAtualiza(kAtual);
  if (!ok) banco.CancelaEdicao(kAtual);  // kept pending by the database object when refused
  return ok ? Cabecalho::Gravado : Cabecalho::Recusado;
}

// A failed save, its transaction already rolled back: rows the database
// refused, kept pending in their sets, go with the rest, and the reason is
// said (a refused write has said its own). The sets written are read again at
// the next save, which opens them on its drawing's rows.
bool desfaz(BD& banco, const QStringList& aliases, const QString& motivo) {
  for (const QString& a : aliases) {
    if (banco.ExisteAlias(a)) {
      banco.CancelaAdicao(a);
      banco.CancelaEdicao(a);
    }
  }
  if (!motivo.isEmpty()) MsgBox(motivo, vbCritical);
  return false;
}

// A drawing as the questions name it: "A aula 9101", "O desenho "casa"".
struct Qual {
  QString nome;
  bool feminino;
  QString alterado() const { return feminino ? QStringLiteral("alterada") : QStringLiteral("alterado"); }
  QString aberto() const { return feminino ? QStringLiteral("aberta") : QStringLiteral("aberto"); }
  QString oa() const { return feminino ? QStringLiteral("a") : QStringLiteral("o"); }
};

// Another save (another machine's, or another editor's on this one: the rows
// do not tell which) stored the drawing since it was read here: one question
// for the whole drawing, naming what that save changed. "Sim" writes the
// drawing on the screen over it; "Não" keeps what was stored and reopens it here.
bool sobrescreve(const Qual& qual, const QStringList& mudou) {
  return MsgBox(QStringLiteral("%1 foi %2 e gravad%5 de novo depois de %3 aqui (em outro computador ou em "
                               "outra janela). Mudou:\r\n\r\n%4\r\n\r\n"
                               "Sim: grava o desenho desta tela por cima do que foi gravado.\r\n"
                               "Não: mantém o que foi gravado e reabre %5 aqui; o desenho desta "
                               "tela não é gravado.")
                    .arg(qual.nome, qual.alterado(), qual.aberto(),
                         QStringLiteral("- ") + mudou.join(QStringLiteral("\r\n- ")), qual.oa()),
                vbYesNo + vbQuestion) == vbYes;
}

// The question, asked again about the drawing stored now when another
// machine stored it once more while the author answered; false when the
// author keeps the other machine's (reabrir) or it never stops changing
// (said). esperado: the stored rows the save goes on to replace.
constexpr int kPerguntas = 3;
template <typename Le>
bool perguntaSeMudou(const Qual& qual, const QString& lido, Le&& le, QString& esperado, bool* reabrir) {
  QString aceito;
  for (int pergunta = 0;; ++pergunta) {
    const db::Lido<Versao> agora = le();
    if (!agora) {
      MsgBox(db::mensagemDeLeitura(agora.falha()), vbCritical);
      return false;
    }
    esperado = agora->linhas;
    if (agora->linhas == lido || agora->linhas == aceito) return true;
    if (pergunta == kPerguntas) {
      MsgBox(QStringLiteral("%1 continua a ser %2 em outro computador ou em outra janela: nada foi gravado.")
                 .arg(qual.nome, qual.alterado()),
             vbCritical);
      return false;
    }
    if (!sobrescreve(qual, Partes_Alteradas(lido, agora->linhas))) {
      if (reabrir) *reabrir = true;
      return false;
    }
    aceito = agora->linhas;
  }
}

QString mudouDeNovo(const Qual& qual) {
  return QStringLiteral("%1 foi %2 de novo enquanto a gravação esperava: nada foi gravado.")
      .arg(qual.nome, qual.alterado());
}

QString outroDesenho(const QString& qual) {
  return QStringLiteral("O desenho desta tela não é %1: nada foi gravado.").arg(qual);
}

}  // namespace

QString Motivo_Sem_Desenho(qint32 aluno, BancosDesenho& b, bool* semDestino) {
  if (semDestino) *semDestino = false;
  const auto semLugar = [semDestino](const QString& motivo) {
    if (semDestino) *semDestino = true;
    return motivo;
  };
  if (aluno <= 0) return semLugar(QStringLiteral("Nenhum aluno foi escolhido: o desenho não foi gravado."));
  // The sets hold the drawings of one pupil: another's would take this drawing in.
  if (!b.cadastrosAbertos() || b.alunoAberto() != aluno)
    return QStringLiteral("Os desenhos do aluno não puderam ser abertos: o desenho não foi gravado.");
  // A drawing of a pupil the register does not hold could never be listed again.
  const db::Lido<bool> cadastrado = b.alunoCadastrado(aluno);
  if (!cadastrado) return db::mensagemDeLeitura(cadastrado.falha());
  if (!*cadastrado)
    return semLugar(QStringLiteral("O aluno %1 não está cadastrado: o desenho não foi gravado.").arg(aluno));
  return {};
}

bool Grava_Cabecalho_Desenho(float& codigo, qint32 aluno, float classe, const QString& nome, bool novo,
                             const Desenho& d, const OrigemDesenho& origem, BancosDesenho& b,
                             QString* falhaLeitura) {
  BD& banco = b.BancoCadastros;
  if (!novo) {
    if (!b.abrePorCodigo(banco, kAtual, QStringLiteral("DS_Desenhos"), inteiro32(codigo))) return false;
    banco.MoveParaComecoDeArquivo(kAtual);
    if (banco.FimDeArquivo(kAtual)) return false;
    banco.RegistroTroca(QStringLiteral("DS_Data"), hoje(), kAtual);
    const bool ok = banco.RegistroAtualiza(kAtual);
    if (!ok) banco.CancelaEdicao(kAtual);  // kept pending by the database object when refused
    return ok;
  }
  // The class given when the register has it, else the pupil's own: the hubs
  // give none. A pupil in no class leaves the column empty, never a class 0.
  const db::Lido<qint32> turma = b.classeDoAluno(aluno, inteiro32(classe));
  if (!turma) {
    if (falhaLeitura) *falhaLeitura = db::mensagemDeLeitura(turma.falha());
    return false;
  }
  // The set new rows are added through; read again when its last read failed (said).
  if (!banco.Reabre(kDesenho, true)) return false;
  banco.RegistroAdiciona(kDesenho);
  banco.RegistroInclui(QStringLiteral("DS_Nome"), nome, kDesenho);
  banco.RegistroInclui(QStringLiteral("AL_Cod"), aluno, kDesenho);
  banco.RegistroInclui(QStringLiteral("CL_Cod"), *turma > 0 ? QVariant(*turma) : QVariant(), kDesenho);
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
  return codigo > 0;
}

bool Grava_Aula(float codigoAula, Desenho& d, BancosDesenho& b, bool* reabrir) {
  BD& banco = b.BancoDesenho;
  const qint32 codigo = inteiro32(codigoAula);
  const QString onde = ondeAula(codigo);
  const Qual qual{QStringLiteral("A aula %1").arg(codigo), true};
  // Only the lesson the drawing was read from takes it (or a drawing text given to author it).
  if (d.guardado.onde != onde && d.guardado.onde != kTextoDesenho) {
    MsgBox(outroDesenho(QStringLiteral("o da aula %1").arg(codigo)), vbCritical);
    return false;
  }
  const bool daAula = d.guardado.onde == onde;
  QString esperado;  // the stored rows this save replaces
  if (daAula && !perguntaSeMudou(
                    qual, d.guardado.linhas, [&] { return versaoDaAula(b, codigo); }, esperado, reabrir))
    return false;
  const QStringList sets = {QStringLiteral("RSSubMAula"), QStringLiteral("RSObjeto"),
                            QStringLiteral("RSCarimbo"), QStringLiteral("RSIcone"), kAtual};
  b.progresso(1);
  // One transaction, ended however the save is left; a begin or commit that
  // fails is said by the database object.
  db::Transaction t(banco, true);
  if (!t.began()) return false;
  const auto falha = [&](const QString& motivo) {
    t.rollback();
    return desfaz(banco, sets, motivo);
  };
  if (daAula) {
    const db::Lido<Versao> agora = versaoDaAula(b, codigo);
    if (!agora) return falha(db::mensagemDeLeitura(agora.falha()));
    if (agora->linhas != esperado) return falha(mudouDeNovo(qual));
  }
  struct Tabela {
    const char* alias;
    const char* tabela;
    const char* falta;
  };
  static const Tabela tabelas[] = {{"RSObjeto", "OB_Objetos", " não encontrado Objetos"},
                                   {"RSSubMAula", "AM_AtividadesModos", " não encontrado SubModos"},
                                   {"RSCarimbo", "CA_Carimbos", " não encontrado Carimbos"},
                                   {"RSIcone", "IC_Icones", " não encontrado Icones"}};
  for (const Tabela& tb : tabelas) {
    switch (apagaLinhas(banco, b, QString::fromLatin1(tb.alias), QString::fromLatin1(tb.tabela), codigo)) {
      case Apagadas::Todas: break;
      case Apagadas::Nenhuma:
        banco.Log(QStringLiteral("Aula: ") + QString::number(codigo) + QString::fromUtf8(tb.falta));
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
  // The lesson's own pairs' set, emptied above, takes its one pair.
  const QString pares = QStringLiteral("RSSubMAula");
  if (!d.vazia(Estrutura::AtividadesModos)) {
    // One pair per lesson: the activity and mode in force.
    banco.RegistroAdiciona(pares);
    banco.RegistroInclui(QStringLiteral("DS_Cod"), codigo, pares);
    banco.RegistroInclui(QStringLiteral("AM_Sequencia"), 1, pares);
    banco.RegistroInclui(QStringLiteral("DM_Cod"), d.ModoAtual, pares);
    banco.RegistroInclui(QStringLiteral("DA_Cod"), d.Atividade, pares);
    if (!banco.RegistroAtualiza(pares)) return falha(QString());
  }
  b.progresso(1);
  if (!d.vazia(Estrutura::Objetos) && !gravaObjetos(banco, QStringLiteral("RSObjeto"), codigo, d))
    return falha(QString());
  b.progresso(3);
  const std::pair<const QList<Carimbo>*, std::pair<QString, QString>> listas[] = {
      {&d.Carimbos, {QStringLiteral("RSCarimbo"), QStringLiteral("CA_Seq")}},
      {&d.Icones, {QStringLiteral("RSIcone"), QStringLiteral("IC_Seq")}}};
  for (const auto& [lista, lugar] : listas) {
    for (int i = 1; i <= limite(*lista); ++i) {
      const Carimbo& c = (*lista)[i];
      if (c.FI_Cod <= 0) continue;
      banco.RegistroAdiciona(lugar.first);
      banco.RegistroInclui(QStringLiteral("DS_Cod"), codigo, lugar.first);
      banco.RegistroInclui(lugar.second, c.Seq, lugar.first);
      banco.RegistroInclui(QStringLiteral("FI_Cod"), c.FI_Cod, lugar.first);
      if (!banco.RegistroAtualiza(lugar.first)) return falha(QString());
    }
  }
  // What this save stored, for the next one to compare with; a read that
  // fails is tried once more before the save is given up.
  db::Lido<Versao> gravada = versaoDaAula(b, codigo);
  if (!gravada) gravada = versaoDaAula(b, codigo);
  if (!gravada) return falha(db::mensagemDeLeitura(gravada.falha()));
  b.progresso(1);
  if (!t.commit()) return desfaz(banco, sets, QString());  // rolled back
  d.guardado = Guardado{onde, gravada->linhas};
  return true;
}

bool Grava_Desenho(float& codigo, const QString& nome, qint32 aluno, float classe, bool novo, Desenho& d,
                   const OrigemDesenho& origem, BancosDesenho& b, bool* reabrir) {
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
  const QStringList sets = {kDesenho, kAtual, QStringLiteral("RSObjeto")};
  const float antes = codigo;
  const qint32 existente = inteiro32(codigo);
  const Qual qual{QStringLiteral("O desenho \"%1\"").arg(nome), false};
  const QString naoEncontrado =
      QStringLiteral("Desenho %1 não encontrado nos desenhos do aluno: nada foi gravado.").arg(existente);
  QString esperado;  // the stored rows an update replaces
  if (!novo) {
    // An update writes only the pupil's drawing that is on the screen.
    if (d.guardado.onde != ondeDesenhoAluno(existente)) {
      MsgBox(outroDesenho(QStringLiteral("o desenho %1 do aluno").arg(existente)), vbCritical);
      return false;
    }
    const db::Lido<Versao> agora = versaoDoDesenho(b, existente);
    if (!agora) {
      MsgBox(db::mensagemDeLeitura(agora.falha()), vbCritical);
      return false;
    }
    if (!agora->existe) {
      MsgBox(naoEncontrado, vbCritical);
      return false;
    }
    if (!perguntaSeMudou(
            qual, d.guardado.linhas, [&] { return versaoDoDesenho(b, existente); }, esperado, reabrir))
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
  if (!novo) {
    const db::Lido<Versao> agora = versaoDoDesenho(b, existente);
    if (!agora) return falha(db::mensagemDeLeitura(agora.falha()));
    if (!agora->existe) return falha(naoEncontrado);
    if (agora->linhas != esperado) return falha(mudouDeNovo(qual));
  }
  QString falhaLeitura;
  if (!Grava_Cabecalho_Desenho(codigo, aluno, classe, nome, novo, d, origem, b, &falhaLeitura))
    return falha(falhaLeitura);  // else the database object has said why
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
  // What this save stored, for the next one to compare with; a read that
  // fails is tried once more before the save is given up.
  db::Lido<Versao> gravado = versaoDoDesenho(b, cod);
  if (!gravado) gravado = versaoDoDesenho(b, cod);
  if (!gravado) return falha(db::mensagemDeLeitura(gravado.falha()));
  b.progresso(4);
  if (!t.commit()) {
    codigo = antes;
    return desfaz(banco, sets, QString());  // rolled back
  }
  d.guardado = Guardado{ondeDesenhoAluno(cod), gravado->linhas};
  return true;
}

}  // namespace tavelo::drawing
