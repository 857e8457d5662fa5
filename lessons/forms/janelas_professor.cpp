#include "lessons/forms/janelas_professor.h"

#include <QChartView>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

#include "common/config/tavelo_ruvo.h"
#include "common/db/bd.h"
#include "common/db/leitura.h"
#include "common/pupils/registro.h"
#include "common/report/paginas.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/caixa_data.h"
#include "common/ui/page_viewer.h"
#include "common/util/msgbox.h"
#include "lessons/core/cadastro.h"
#include "lessons/core/desempenho.h"
#include "lessons/core/historico.h"
#include "lessons/core/lessons_core.h"
#include "lessons/forms/blocos_hist.h"
#include "lessons/forms/f.h"
#include "lessons/forms/f_desemp.h"
#include "lessons/forms/f_graficos.h"
#include "lessons/forms/f_hist.h"
#include "lessons/forms/f_manual.h"

namespace tavelo::lessons {

JanelasProfessor::JanelasProfessor(LessonsCore& core, BD& bd, const Tavelo_Ruvo& cfg, F& f)
    : core_(core), bd_(bd), cfg_(cfg), f_(f) {
  // The main window's teacher buttons open these windows.
  f_.habilitaJanelasProfessor(true);
  connect(f_.CmdFHist, &QToolButton::clicked, this, &JanelasProfessor::CmdFHist_Click);
  connect(f_.CmdDesempenho, &QToolButton::clicked, this, &JanelasProfessor::CmdDesempenho_Click);
  connect(f_.Command1, &QToolButton::clicked, this, &JanelasProfessor::Command1_Click);
  // The chart window that stepped aside for its page comes back when the page closes.
  f_.setAoFecharPagina([this] {
    if (graficos_ && graficos_->isHidden()) {
      graficos_->show();
      graficos_->raise();
      graficos_->activateWindow();
    }
  });
}

JanelasProfessor::~JanelasProfessor() {
  f_.setAoFecharPagina({});
  fecha();
}

bool JanelasProfessor::abreCadastro() { return AbreCadastro(bd_, cfg_, core_.estado()); }

FHist* JanelasProfessor::historico(bool cria) {
  if (!hist_ && cria) {
    hist_ = new FHist(core_, bd_, &f_);
    // Closed, the window is unloaded: the next opening starts it afresh (its
    // course list, its panels); the main window's button only hides it.
    hist_->setAttribute(Qt::WA_DeleteOnClose);
    hist_->setAbreDesempenho([this] { abreGraficos(); });
  }
  return hist_;
}

FDesemp* JanelasProfessor::desempenho(bool cria) {
  if (!desemp_ && cria) desemp_ = new FDesemp(core_, bd_, &f_);
  return desemp_;
}

FManual* JanelasProfessor::manual(bool cria) {
  if (!manual_ && cria) manual_ = new FManual(core_, &f_);
  return manual_;
}

void JanelasProfessor::CmdFHist_Click() {
  core_.som().ParaSom();
  if (manual_ && manual_->isVisible()) manual_->close();
  FHist* h = historico(false);
  if (!h || h->isHidden()) {
    if (!abreCadastro()) return;
    h = historico(true);
  }
  h->setVisible(h->isHidden());
  if (h->isVisible()) {
    h->raise();
    h->FrmSel->raise();
  }
}

void JanelasProfessor::CmdDesempenho_Click() {
  core_.som().ParaSom();
  // The pupils' database may not have been opened by the history window.
  if (!abreCadastro()) return;
  FDesemp* d = desempenho(true);
  d->LblAluno->setText(
      f_.windowTitle().section(QLatin1Char('|'), 1) + QStringLiteral("\r\n") +
      QLocale(QLocale::Portuguese, QLocale::Brazil).toString(core_.hoje(), QLocale::ShortFormat));
  d->setVisible(d->isHidden());
  if (d->isVisible()) d->raise();
}

void JanelasProfessor::Command1_Click() {
  core_.som().ParaSom();
  if (hist_) hist_->hide();
  FManual* m = manual(true);
  if (m->isHidden()) {
    m->show();
    m->raise();
  } else {
    m->hide();
  }
  core_.canal().envia(MSG_SELECIONA_ROTEIROS, QString(), CaptionPrefixo);
}

void JanelasProfessor::abreGraficos() {
  if (!graficos_) {
    graficos_ = new FGraficos(core_, bd_, &f_, hist_);
    graficos_->setAttribute(Qt::WA_DeleteOnClose);
    graficos_->setWindowModality(Qt::ApplicationModal);
    graficos_->setImprime([this] {
      core_.som().ParaSom();
      if (desemp_) desemp_->hide();
      f_.alternaPagina([this] { return paginaDesempenho(); }, false, QStringLiteral("Desempenho"));
      // The page shows in the main window, which the modal chart window would
      // cover and block: the chart steps aside until the page is closed.
      if (f_.WWW->isVisible() && graficos_) {
        graficos_->hide();
        f_.raise();
        f_.activateWindow();
      }
    });
    graficos_->Form_Load();
  }
  graficos_->show();
  graficos_->raise();
}

QString JanelasProfessor::paginaDesempenho() {
  if (!graficos_) return QString();
  // The page names whose runs and which period the sheet holds, not what the
  // date boxes or the history window chose since it was asked for.
  const EstadoSiltra& e = core_.estado();
  const std::optional<FGraficos::Origem>& o = graficos_->origem();
  const pupils::Registro registro(bd_);
  // Names that cannot be read make no page (said), never a page without them.
  const auto aluno = registro.aluno(o ? o->aluno : e.aluno);
  const auto classe = aluno ? registro.classe(o ? o->classe : e.classe) : aluno.falha();
  if (!classe) {
    MsgBox(db::mensagemDeLeitura(classe.falha()), vbExclamation);
    return QString();
  }
  report::CabecalhoPagina c;
  if (*aluno) c.aluno = (*aluno)->nome;
  if (*classe) c.classe = (*classe)->nome;
  c.dataInicial = o ? o->inicio : graficos_->MskDataInicial->displayText();
  c.dataFinal = o ? o->fim : graficos_->MskDataFinal->displayText();
  c.logo = cfg_.N_Fig(QStringLiteral("tavelo"));
  PageFolder& pasta = core_.paginas();
  if (graficos_->CrtGrafico->isVisible()) {
    const QString figura = pasta.newFile(QStringLiteral(".PNG"));
    if (figura.isEmpty() || !graficos_->imagemGrafico().save(figura, "PNG")) return QString();
    return pasta.writePage(report::paginaGrafico(c, figura));
  }
  return pasta.writePage(report::paginaPlanilha(c, graficos_->planilha().linhas, formaPlanilha().marcaGrupo));
}

void JanelasProfessor::fecha() {
  // Unloaded without their own unload requests: the manager is closing too.
  delete graficos_.data();
  delete manual_.data();
  delete desemp_.data();
  if (hist_) {
    hist_->close();
    delete hist_.data();
  }
}

FGraficos* JanelasProfessor::graficos() const { return graficos_; }

bool JanelasProfessor::manualVisivel() const { return manual_ && manual_->isVisible(); }

QString JanelasProfessor::jogoSelecionado() const { return manual_ ? manual_->jogoSelecionado() : QString(); }

void JanelasProfessor::CompletaLstManual(const QString& texto) {
  if (manual_) manual_->CompletaLstManual(texto);
}

void JanelasProfessor::CarregaLst(const QString& texto) {
  if (hist_) hist_->CarregaLst(texto);
}

void JanelasProfessor::MontaListaBlocos(int dono, const QString& texto) {
  if (hist_) hist_->blocos()->MontaListaBlocos(dono, texto);
}

bool JanelasProfessor::blocoEmEdicao() const {
  return hist_ && hist_->isVisible() && hist_->blocos()->blocoEmEdicao();
}

void JanelasProfessor::adicionaAoBloco(const QString& linha) {
  if (hist_) hist_->blocos()->adicionaAoBloco(linha);
}

void JanelasProfessor::CompletaCmbCursos(const QString& texto) {
  if (hist_) hist_->CompletaCmbCursos(texto);
}

void JanelasProfessor::CompletaLstDisc(const QString& texto) {
  if (graficos_) graficos_->CompletaLstDisc(texto);
}

void JanelasProfessor::MontaPlanilhaDisciplina(int dono, const QString& texto) {
  if (graficos_) graficos_->MontaPlanilhaDisciplina(dono, texto);
}

void JanelasProfessor::ultimoRoteiro(const QString& figura, const QString& nome) {
  desempenho(true)->ultimoRoteiro(figura, nome);
}

void JanelasProfessor::mostraAlunoDoGerente(qint32 aluno, qint32 classe) {
  if (aluno <= 0) return;
  // The names as the register has them; a code stands for a name that cannot be read.
  QString nomeAluno = QString::number(aluno);
  QString nomeClasse = QString::number(classe);
  if (abreCadastro()) {
    const pupils::Registro registro(bd_);
    if (const auto a = registro.aluno(aluno); a && *a) nomeAluno = (*a)->nome;
    if (const auto c = registro.classe(classe); c && *c) nomeClasse = (*c)->nome;
  }
  core_.estado().nomeClasse = nomeClasse;
  f_.setWindowTitle(legendaAluno(nomeAluno, nomeClasse));
}

}  // namespace tavelo::lessons
