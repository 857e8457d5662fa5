/*
 * Carries out the register's saves and deletes for the windows, each one inside emUmaVez. That
 * method opens a transaction on registro_'s database, applies the change, runs the window's
 * Releitura and then acompanha, and commits only when all of them succeed. acompanha stores the
 * choice that should follow the change in seguida_, and segue hands it to escolha_ only after the
 * transaction is closed. grava first saves with Sobre::Confere; when conta reports a conflict the
 * teacher agrees to overwrite, it saves once more with Sobre::Sobrepoe. Every outcome that is not
 * done is told through MsgBox.
 */
#include "common/pupils/acoes.h"

#include <utility>

#include "common/db/transaction.h"
#include "common/util/msgbox.h"

namespace tavelo::pupils {
namespace {

using Estado = Mudanca::Estado;

const QString kTituloClasses = QStringLiteral("Cadastro de Classes");

// A change found already made (by another program): done.
Mudanca feita(qint32 codigo) {
  Mudanca m;
  m.estado = Estado::Feita;
  m.codigo = codigo;
  return m;
}

}  // namespace

void contaClasseApagada() {
  MsgBox(QStringLiteral("A classe escolhida foi apagada do cadastro em outro computador; nada foi gravado."),
         vbExclamation);
}

void AcoesCadastro::contaFalha(const db::Fault& f) const { MsgBox(db::mensagemDeLeitura(f), vbExclamation); }

// Normalizes a partial choice. For example, {aluno 7, classe 0} becomes {nenhum, nenhum}, and
// {aluno 0, classe 3} keeps class 3 with the pupil set to nenhum and her name cleared.
void AcoesCadastro::seleciona(const Escolhido& e) {
  const qint32 nenhum = escolha_.nenhum();
  if (e.classe <= 0) {
    escolha_.escolhe({nenhum, nenhum, QString(), QString()});
    return;
  }
  if (e.aluno <= 0) {
    escolha_.escolhe({nenhum, e.classe, QString(), e.nomeClasse});
    return;
  }
  escolha_.escolhe(e);
}

Mudanca AcoesCadastro::emUmaVez(const std::function<Mudanca()>& mudanca, const Releitura& releitura) {
  // Drops any follow left from an earlier call, so a change that fails here cannot apply a stale
  // choice.
  seguida_.reset();
  Mudanca m;
  {
    db::Transaction t(registro_.bd());
    if (!t.began()) {
      m.falha = t.falha();
      return m;
    }
    m = mudanca();
    // A change that was not made returns as it is, and the transaction is left without a commit.
    if (!m.feita()) return m;
    // The reads that show the change, and the current choice as the change
    // leaves it: one that fails takes the change back.
    db::Fault f = releitura ? releitura() : db::Fault{};
    // The choice is followed only after the Releitura has succeeded or when there is none.
    if (!f) f = acompanha();
    if (f) {
      seguida_.reset();
      Mudanca falhou;
      falhou.estado = Estado::NaoLida;
      falhou.falha = f;
      return falhou;  // rolled back with the guard
    }
    if (!t.commit()) {
      seguida_.reset();
      Mudanca recusada;
      recusada.falha = t.falha();
      return recusada;
    }
  }
  // releu_ is true only when a Releitura was given and the whole transaction committed.
  releu_ = static_cast<bool>(releitura);
  // Told once the change is stored, with no transaction open.
  segue();
  return m;
}

db::Fault AcoesCadastro::acompanha() {
  const Escolhido e = escolha_.atual();
  const qint32 nenhum = escolha_.nenhum();
  // Both 0 and nenhum count as no choice, because the two runners use different codes for "none".
  const auto escolhido = [nenhum](qint32 c) { return c != 0 && c != nenhum; };
  Escolhido n = e;
  if (escolhido(e.aluno)) {
    const auto aluno = registro_.aluno(e.aluno);
    if (!aluno) return aluno.falha();
    // Class membership is read only when the pupil still exists.
    const auto naClasse = *aluno ? registro_.alunoNaClasse(e.aluno, e.classe) : db::Lido<bool>(false);
    if (!naClasse) return naClasse.falha();
    if (!*aluno) {
      n.aluno = nenhum;
      n.nomeAluno.clear();
    } else {
      n.nomeAluno = (*aluno)->nome;
      if (!*naClasse) {
        // Moved: she is chosen in the class her link went to, else in a class
        // she has now; in none, she cannot be chosen.
        qint32 para = 0;
        // movida_ is set only during gravaAluno. For example, pupil 7 moved from class 3 to class
        // 5 gives movida_ {7, 3, 5}: alunoNaClasse(7, 3) is false and alunoNaClasse(7, 5) is true,
        // so the choice moves to class 5. In other cases, or when the pupil is not in class 5,
        // classeDoAluno picks her class, and 0 clears the pupil.
        if (movida_ && movida_->aluno == e.aluno && movida_->de == e.classe && movida_->para != 0) {
          const auto ali = registro_.alunoNaClasse(e.aluno, movida_->para);
          if (!ali) return ali.falha();
          if (*ali) para = movida_->para;
        }
        const auto classe = para != 0 ? db::Lido<qint32>(para) : registro_.classeDoAluno(e.aluno);
        if (!classe) return classe.falha();
        if (*classe != 0) {
          n.classe = *classe;
        } else {
          n.aluno = nenhum;
          n.nomeAluno.clear();
        }
      }
    }
  }
  // A class that no longer exists resets both codes to nenhum, even when a pupil was still found.
  if (escolhido(n.classe)) {
    const auto classe = registro_.classe(n.classe);
    if (!classe) return classe.falha();
    if (*classe) {
      n.nomeClasse = (*classe)->nome;
    } else {
      n = {nenhum, nenhum, QString(), QString()};
    }
  }
  seguida_ = n;
  return {};
}

void AcoesCadastro::segue() {
  // exchange empties seguida_, so each follow is applied at most once.
  const std::optional<Escolhido> n = std::exchange(seguida_, std::nullopt);
  if (!n) return;
  const Escolhido e = escolha_.atual();
  const qint32 nenhum = escolha_.nenhum();
  // A change of codes goes through escolhe. With the same codes and something chosen, only
  // renomeia runs, so the caption picks up new names. With nothing chosen, neither is called.
  if (n->aluno != e.aluno || n->classe != e.classe)
    escolha_.escolhe(*n);
  else if ((e.aluno != 0 && e.aluno != nenhum) || (e.classe != 0 && e.classe != nenhum))
    escolha_.renomeia(*n);
}

bool AcoesCadastro::leClassesDoLogin() {
  if (const db::Fault f = registro_.abreClassesDoLogin()) {
    contaFalha(f);
    return false;
  }
  return true;
}

void AcoesCadastro::releia(const Releitura& releitura) {
  if (!releitura) return;
  if (const db::Fault f = releitura())
    contaFalha(f);
  else
    releu_ = true;
}

// Returns true only for a conflict on the Confere pass when the teacher answers yes. SemClasse,
// Apagada and a refused overwrite re-read what is stored so that the window can show it.
bool AcoesCadastro::conta(const Mudanca& m, Tipo tipo, Sobre sobre, const Releitura& releitura) {
  const bool aluno = tipo == Tipo::Aluno;
  switch (m.estado) {
    case Estado::Feita: return false;
    case Estado::NaoLida: contaFalha(m.falha); return false;
    case Estado::SemClasse:
      contaClasseApagada();
      releia(releitura);
      return false;
    case Estado::Recusada:
    case Estado::ComAlunos:
      if (aluno)
        MsgBox(db::mensagemDeGravacao(QStringLiteral("O aluno não pôde ser gravado no cadastro."), m.falha),
               vbExclamation);
      else
        MsgBox(db::mensagemDeGravacao(QStringLiteral("A classe não pôde ser gravada no cadastro."), m.falha),
               vbExclamation, kTituloClasses);
      return false;
    case Estado::Apagada:
      guardado_ = true;
      if (aluno)
        MsgBox(QStringLiteral("O aluno foi apagado do cadastro em outro computador; nada foi gravado."),
               vbExclamation);
      else
        MsgBox(QStringLiteral("A classe foi apagada do cadastro em outro computador; nada foi gravado."),
               vbExclamation, kTituloClasses);
      releia(releitura);
      return false;
    case Estado::Conflito: {
      // A conflict on the overwrite pass ends grava's loop without asking again.
      if (sobre == Sobre::Sobrepoe) return false;
      const QString texto =
          (aluno ? QStringLiteral("O aluno foi alterado em outro computador depois de ser mostrado aqui:")
                 : QStringLiteral("A classe foi alterada em outro computador depois de ser mostrada aqui:")) +
          QStringLiteral("\r\n\r\n") + m.alteracoes.join(QStringLiteral("\r\n")) +
          QStringLiteral("\r\n\r\nDeseja gravar por cima o que foi digitado aqui?");
      // vbDefaultButton2 makes "No" the default answer.
      if (MsgBox(texto, vbYesNo + vbQuestion + vbDefaultButton2, aluno ? QString() : kTituloClasses) == vbYes)
        return true;
      guardado_ = true;
      releia(releitura);
      return false;
    }
  }
  return false;
}

template <typename Grava>
Resultado AcoesCadastro::grava(Tipo tipo, const Releitura& releitura, Grava grava) {
  releu_ = false;
  guardado_ = false;
  // At most two passes, and the second runs only when conta returns true.
  for (Sobre sobre : {Sobre::Confere, Sobre::Sobrepoe}) {
    const Mudanca m = emUmaVez([&] { return grava(sobre); }, releitura);
    if (m.feita()) return {m.codigo, releu_};
    if (!conta(m, tipo, sobre, releitura)) break;
  }
  return {std::nullopt, releu_, guardado_};
}

Resultado AcoesCadastro::gravaAluno(const Aluno& lido, qint32 classeLida, const QString& nome, qint32 classe,
                                    const Releitura& releitura) {
  // Records the pupil, the class she was read in and her target class for acompanha. The reset
  // afterwards limits it to this save.
  movida_ = Movida{lido.codigo, classeLida, classe};
  const Resultado r = grava(Tipo::Aluno, releitura, [&](Sobre sobre) {
    return registro_.gravaAluno(lido, classeLida, nome, classe, sobre);
  });
  movida_.reset();
  return r;
}

Resultado AcoesCadastro::gravaClasse(const Classe& lida, const QString& nome, const QString& professor,
                                     const std::optional<QString>& senha, const Releitura& releitura) {
  return grava(Tipo::Classe, releitura,
               [&](Sobre sobre) { return registro_.gravaClasse(lida, nome, professor, senha, sobre); });
}

Resultado AcoesCadastro::apagaAluno(qint32 codigo, const Releitura& releitura) {
  releu_ = false;
  Mudanca m = emUmaVez([&] { return registro_.apagaAluno(codigo); }, releitura);
  // Deleted meanwhile by another program: gone, as asked.
  if (m.estado == Estado::Apagada) m = emUmaVez([&] { return feita(codigo); }, releitura);
  switch (m.estado) {
    case Estado::Feita: return {codigo, releu_};
    case Estado::NaoLida: contaFalha(m.falha); break;
    default:
      MsgBox(db::mensagemDeGravacao(QStringLiteral("O aluno não pôde ser apagado do cadastro."), m.falha),
             vbExclamation);
      break;
  }
  return {std::nullopt, releu_};
}

Resultado AcoesCadastro::apagaClasse(qint32 codigo, const std::function<bool()>& confirma,
                                     const Releitura& releitura) {
  releu_ = false;
  // A failed read has already been told by le; the empty Resultado carries no code.
  const auto temAlunos = le(registro_.classeTemAlunos(codigo));
  if (!temAlunos) return {};
  if (*temAlunos) {
    MsgBox(QStringLiteral("Exclua primeiro os alunos relacionados a esse professor."), vbInformation);
    return {};
  }
  // The teacher is asked only after the check for linked pupils. A null confirma means no question
  // is asked.
  if (confirma && !confirma()) return {};
  Mudanca m = emUmaVez([&] { return registro_.apagaClasse(codigo); }, releitura);
  if (m.estado == Estado::Apagada) m = emUmaVez([&] { return feita(codigo); }, releitura);
  switch (m.estado) {
    case Estado::Feita: return {codigo, releu_};
    case Estado::NaoLida: contaFalha(m.falha); break;
    // After the earlier check found no pupils, this means a pupil was linked between the check and
    // the delete.
    case Estado::ComAlunos:
      // A pupil linked meanwhile by another program.
      MsgBox(QStringLiteral("Exclua primeiro os alunos relacionados a esse professor."), vbInformation);
      break;
    default:
      MsgBox(
          db::mensagemDeGravacao(QStringLiteral("O professor(a) não pôde ser apagado do cadastro."), m.falha),
          vbExclamation);
      break;
  }
  return {std::nullopt, releu_};
}

}  // namespace tavelo::pupils
