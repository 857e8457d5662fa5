#pragma once
// The calculator program: its core, its three forms and the grid cell editor,
// tied to the message transport. The calculator window is hooked from the
// start, hidden until a lesson arrives.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "calc/core/calc_core.h"
#include "common/transport/hub.h"

namespace tavelo::lesson {
class f_Editor;
}

namespace tavelo::calc {

class F_Calc;
class F_Confere;
class F_Plan;

class Program : public QObject, public CalcHost {
  Q_OBJECT
 public:
  explicit Program(RandomSource sorteio = RandomSource());
  ~Program() override;

  // Reads the command line (the arguments joined by one blank) and hooks the
  // calculator window.
  void inicia(const QString& linhaComando);
  // A message as the hooked window takes it: through the program's handler
  // gate, so that one arriving while a handler runs or a box or dialog is open
  // is handled after it, in order, and answered true only when it will be.
  // de: the sender's window (a lesson's hub).
  bool recebe(quint32 codigo, const QString& texto, qint32 de = 0);

  CalcCore& core() { return core_; }
  F_Calc& fCalc() { return *calc_; }
  F_Plan& fPlan() { return *plan_; }
  F_Confere& fConfere() { return *confere_; }
  lesson::f_Editor& fEditor() { return *editor_; }
  qint32 janelaCalc() const { return hWnd_; }

  bool enviaAoHub(quint32 codigo, const QString& texto, bool soGerenciador) override;
  void unhook() override;
  void encerraPrograma() override;
  void caixaDeEntrada(const QString& prompt, const QString& padrao,
                      std::function<void(const std::optional<QString>&)> resposta) override;
  void depois(std::function<void()> trabalho) override;
  void atualiza() override;
  void focaVisor() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void aplicaJanela(QWidget* w, Form form);

  CalcCore core_;
  std::unique_ptr<F_Calc> calc_;
  std::unique_ptr<F_Plan> plan_;
  std::unique_ptr<F_Confere> confere_;
  std::unique_ptr<lesson::f_Editor> editor_;
  qint32 hWnd_ = 0;
  // The hub that sent the lesson shown.
  LessonHub hub_;
  bool atualizando_ = false;
  // While the author's save is sent: whether the manager sent the lesson back
  // as stored inside its answer (he kept what another save stored).
  bool gravando_ = false;
  bool reabertaNoEnvio_ = false;
  bool rascunhoCarregado_ = false;  // the scratch sheet was loaded at the last update
};

}  // namespace tavelo::calc
