#pragma once
// The history window's rules without its widgets: which of its six actions
// asks for the class password, the pupil's history request, the caption made
// from the chosen pupil and class, the course list and the lesson-tree path
// that a history or block line carries.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>

#include "common/db/leitura.h"

namespace tavelo {
class BD;
}

namespace tavelo::lessons {

// The actions of FHist, by the index of their button CmdAluno(i).
enum AcaoHistorico : int {
  kAcaoHistorico = 1,
  kAcaoSelecao = 2,
  kAcaoCadastro = 3,
  kAcaoDesempenho = 4,
  kAcaoCursos = 5,
  kAcaoBlocos = 6,
};

// The class password guard: actions 3, 5 and 6 ask for it once; 1, 2 and 4
// make it be asked again. The admitted flag is the run state's.
class AdmissaoProfessor {
 public:
  explicit AdmissaoProfessor(bool& admitido) : admitido_(admitido) {}

  enum class Passo { Executa, PedeSenha, SemClasse, SemAluno };
  // What action indice does now: with no class at all (classes 0) nothing is
  // protected; the performance action needs a pupil.
  Passo pede(int indice, qint32 aluno, qint32 classe, qint32 classes);
  void aceita() { admitido_ = true; }
  void cancela() { admitido_ = false; }
  bool admitido() const { return admitido_; }

 private:
  bool& admitido_;
};

// The login's prompt for the class's teacher.
QString promptSenha(const QString& professor);

// The pupil's last 20 runs in that class, newest first, as the manager reads
// them: every column of LG_LogAulas in table order, TAB between them, CR LF
// after each row (a date as "dd/MM/yyyy HH:mm:ss", or "dd/MM/yyyy" at
// midnight); "" without pupil, class or rows; or the read's failure.
db::Lido<QString> textoHistorico(BD& bd, qint32 aluno, qint32 classe);

// The main window's caption for the chosen pupil and class: "Tavelo | " +
// pupil name + " (" + class text + ") ".
QString legendaAluno(const QString& nomeAluno, const QString& textoClasse);

// The course list of a 2113 reply: name and code of each non-empty row.
struct Curso {
  QString nome;
  qint32 codigo = 0;
};
QList<Curso> cursosDaResposta(const QString& texto);
// The text of 2096 for a chosen course (0 or "Todos Cursos": all courses).
QString pedidoCurso(qint32 codigo);

// One breadcrumb entry of a path line: the level's id and its name, picture
// and sound.
struct EntradaCaminho {
  qint32 id = 0;
  QString nome;
  QString figura;
  QString som;
};
// The six levels of a history or block line (ids in fields 7, 11, 15, 19, 23
// and 28, each followed by name, picture and sound); a field that is no
// number reads 0.
std::array<EntradaCaminho, 6> caminhoDaLinha(const QString& linha);

// The non-empty CR LF rows of a reply.
QStringList linhasNaoVazias(const QString& texto);

}  // namespace tavelo::lessons
