#include "lessons/forms/janelas_professor.h"

#include <QGroupBox>

#include "common/db/bd.h"
#include "lessons/core/cadastro.h"
#include "lessons/core/siltra_core.h"
#include "lessons/forms/f.h"
#include "lessons/forms/f_hist.h"

namespace tavelo::siltra {

JanelasProfessor::JanelasProfessor(SiltraCore& core, BD& bd, const Tavelo_Ruvo& cfg, F& f)
    : core_(core), bd_(bd), cfg_(cfg), f_(f) {}

JanelasProfessor::~JanelasProfessor() { fecha(); }

FHist* JanelasProfessor::historico(bool cria) {
  if (!hist_ && cria) hist_ = new FHist(core_, bd_, &f_);
  return hist_;
}

void JanelasProfessor::CmdFHist_Click() {
  core_.som().ParaSom();
  FHist* h = historico(false);
  if (!h || h->isHidden()) {
    if (!AbreCadastro(bd_, cfg_, core_.estado())) return;
    h = historico(true);
  }
  h->setVisible(h->isHidden());
  if (h->isVisible()) {
    h->raise();
    h->FrmSel->raise();
  }
}

void JanelasProfessor::fecha() {
  if (hist_) {
    hist_->close();
    delete hist_.data();
  }
}

void JanelasProfessor::CarregaLst(const QString& texto) {
  if (hist_) hist_->CarregaLst(texto);
}

void JanelasProfessor::CompletaCmbCursos(const QString& texto) {
  if (hist_) hist_->CompletaCmbCursos(texto);
}

}  // namespace tavelo::siltra
