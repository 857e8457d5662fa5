#include "blocks/forms/f_alunos.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "blocks/forms/f_aux.h"
#include "blocks/forms/f_graficos.h"
#include "blocks/forms/f_princip.h"
#include "blocks/forms/program.h"
#include "common/db/bd.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/controles.h"
#include "common/ui/login.h"
#include "common/util/msgbox.h"
#include "common/util/twips.h"

namespace tavelo::blocks {
namespace {

QLineEdit* caixa(QWidget* pai, const QString& nome, const QString& rotulo, const QRect& lugar) {
  auto* l = new QLabel(rotulo, pai);
  l->setGeometry(lugar.x(), lugar.y() - pixels(260), lugar.width(), pixels(250));
  auto* t = new QLineEdit(pai);
  t->setObjectName(nome);
  t->setGeometry(lugar);
  return t;
}

QComboBox* lista(QWidget* pai, const QString& nome, const QString& rotulo, const QRect& lugar) {
  auto* l = new QLabel(rotulo, pai);
  l->setGeometry(lugar.x(), lugar.y() - pixels(260), lugar.width(), pixels(250));
  auto* c = new QComboBox(pai);
  c->setObjectName(nome);
  c->setGeometry(lugar);
  return c;
}

// The four moving buttons, the new, cancel, save and delete buttons of a register, in a row.
QList<QPushButton*> botoesRegistro(QWidget* pai, const QStringList& nomes, int topo) {
  static const QStringList dicas{
      QStringLiteral("Primeiro Registro"),     QStringLiteral("Registro Anterior"),
      QStringLiteral("Próximo Registro"),      QStringLiteral("Último Registro"),
      QStringLiteral("Cria um Novo Registro"), QStringLiteral("Cancela a Adição"),
      QStringLiteral("Salva os Dados Atuais"), QStringLiteral("Exclui o Registro Atual")};
  static const QStringList textos{QStringLiteral("|<"),    QStringLiteral("<"),     QStringLiteral(">"),
                                  QStringLiteral(">|"),    QStringLiteral("Novo"),  QStringLiteral("Cancela"),
                                  QStringLiteral("Salva"), QStringLiteral("Exclui")};
  QList<QPushButton*> b;
  for (int i = 0; i < 8; ++i)
    b << formButton(pai, nomes[i],
                    {.texto = textos[i], .dica = dicas[i], .lugar = QRectF(120 + 780 * i, topo, 740, 400)});
  return b;
}

}  // namespace

FAlunos::FAlunos(Program& programa)
    : programa_(programa), registro_(programa.core().BDCadastros(), pupils::Apostrofos::Retirados) {
  setObjectName(QStringLiteral("fAlunos"));
  setWindowTitle(QStringLiteral("Cadastros"));
  setFixedSize(twipsSize(6700, 7300));

  auto* opcoes = new QGroupBox(QStringLiteral("Opções"), this);
  opcoes->setObjectName(QStringLiteral("FrmAluno"));
  opcoes->setGeometry(twipsRect(100, 60, 6500, 1150));
  const QStringList dicas{QStringLiteral("Histórico de Aulas"), QStringLiteral("Selecionar Aluno"),
                          QStringLiteral("Cadastrar Aluno"),    QStringLiteral("Desempenho do Aluno"),
                          QStringLiteral("Selecionar Curso"),   QStringLiteral("Cadastrar Zududo")};
  const QStringList legendas{QStringLiteral("Histórico de Aulas"), QStringLiteral("Selecionar Aluno"),
                             QStringLiteral("Cadastrar Aluno"),    QStringLiteral("Desempenho do ALuno"),
                             QStringLiteral("Selecionar Curso"),   QStringLiteral("Cadastrar Professor")};
  for (int i = 1; i <= 6; ++i) {
    CmdAluno_[i] = formButton(opcoes, QStringLiteral("CmdAluno_%1").arg(i),
                              {.texto = legendas[i - 1],
                               .dica = dicas[i - 1],
                               .lugar = QRectF(100 + 1060 * (i - 1), 300, 1020, 700)});
    connect(CmdAluno_[i], &QPushButton::clicked, this, [this, i] { CmdAluno_Click(i); });
  }
  CmdFecha_ = formButton(this, QStringLiteral("CmdFecha"),
                         {.texto = QStringLiteral("Fecha"),
                          .dica = QStringLiteral("Fecha Histórico"),
                          .lugar = QRectF(5600, 6750, 1000, 420)});
  connect(CmdFecha_, &QPushButton::clicked, this, &QWidget::close);

  FrmSel_ = new QGroupBox(QStringLiteral("Selecionar Aluno"), this);
  FrmSel_->setObjectName(QStringLiteral("FrmSel"));
  FrmSel_->setGeometry(twipsRect(100, 1300, 6500, 2300));
  CmbClasse_ = lista(FrmSel_, QStringLiteral("CmbClasse"), QStringLiteral("Escolha uma Classe:"),
                     twipsRect(200, 600, 4000, 360));
  CmbAluno_ = lista(FrmSel_, QStringLiteral("CmbAluno"), QStringLiteral("Escolha um Aluno:"),
                    twipsRect(200, 1350, 4000, 360));
  CmdSelecionar_ = formButton(FrmSel_, QStringLiteral("CmdSelecionar"),
                              {.texto = QStringLiteral("Selecionar"),
                               .dica = QStringLiteral("Seleciona Aluno e Classe"),
                               .lugar = QRectF(4500, 1300, 1600, 450)});
  connect(CmbClasse_, &QComboBox::activated, this, [this] { CmbClasse_Escolhida(); });
  connect(CmdSelecionar_, &QPushButton::clicked, this, &FAlunos::CmdSelecionar_Click);
  FrmSel_->hide();

  FrmCadAluno_ = new QGroupBox(QStringLiteral("Cadastro de Alunos:"), this);
  FrmCadAluno_->setObjectName(QStringLiteral("FrmCadAluno"));
  FrmCadAluno_->setGeometry(twipsRect(100, 1300, 6500, 5400));
  TxtAluno_ = caixa(FrmCadAluno_, QStringLiteral("TxtAluno"), QStringLiteral("Nome do Aluno"),
                    twipsRect(200, 550, 3600, 360));
  CmbAluClasses_ = lista(FrmCadAluno_, QStringLiteral("CmbAluClasses"), QStringLiteral("Classes"),
                         twipsRect(4000, 550, 2300, 360));
  TxtAulaInf_ = new QLineEdit(FrmCadAluno_);
  TxtAulaInf_->setObjectName(QStringLiteral("TxtAulaInf"));
  TxtAulaInf_->setReadOnly(true);
  TxtAulaInf_->setGeometry(twipsRect(200, 1000, 1500, 330));
  const QList<QPushButton*> ba = botoesRegistro(
      FrmCadAluno_,
      {QStringLiteral("CmdAulaInicio"), QStringLiteral("CmdAulaVolta"), QStringLiteral("CmdAulaFrente"),
       QStringLiteral("CmdAulaUltimo"), QStringLiteral("CmdAulaNova"), QStringLiteral("CmdAulaCancela"),
       QStringLiteral("CmdAulaGrava"), QStringLiteral("CmdAulaApaga")},
      1450);
  connect(ba[0], &QPushButton::clicked, this, &FAlunos::CmdAulaInicio_Click);
  connect(ba[1], &QPushButton::clicked, this, &FAlunos::CmdAulaVolta_Click);
  connect(ba[2], &QPushButton::clicked, this, &FAlunos::CmdAulaFrente_Click);
  connect(ba[3], &QPushButton::clicked, this, &FAlunos::CmdAulaUltimo_Click);
  connect(ba[4], &QPushButton::clicked, this, &FAlunos::CmdAulaNova_Click);
  connect(ba[5], &QPushButton::clicked, this, &FAlunos::CmdAulaCancela_Click);
  connect(ba[6], &QPushButton::clicked, this, &FAlunos::CmdAulaGrava_Click);
  connect(ba[7], &QPushButton::clicked, this, &FAlunos::CmdAulaApaga_Click);
  CmdAulaCancela_ = ba[5];
  CmdAulaApaga_ = ba[7];
  CmdAulaCancela_->hide();
  auto* cadClasses = formButton(FrmCadAluno_, QStringLiteral("cmdCadClasses"),
                                {.texto = QStringLiteral("Classes"),
                                 .dica = QStringLiteral("Cadastra Novas Classes"),
                                 .lugar = QRectF(4800, 1000, 1500, 380)});
  connect(cadClasses, &QPushButton::clicked, this, &FAlunos::cmdCadClasses_Click);

  frmClasses_ = new QGroupBox(QStringLiteral("Cadastro de Classes:"), FrmCadAluno_);
  frmClasses_->setObjectName(QStringLiteral("frmClasses"));
  frmClasses_->setGeometry(twipsRect(100, 2000, 6300, 3250));
  TxtNomeClasse_ = caixa(frmClasses_, QStringLiteral("TxtNomeClasse"), QStringLiteral("Nome da Classe"),
                         twipsRect(200, 550, 2900, 360));
  TxtNomeProf_ = caixa(frmClasses_, QStringLiteral("TxtNomeProf"), QStringLiteral("Nome do Professor"),
                       twipsRect(3250, 550, 2900, 360));
  TxtProfSenh_ = caixa(frmClasses_, QStringLiteral("TxtProfSenh"), QStringLiteral("Digite a Senha"),
                       twipsRect(200, 1300, 2900, 360));
  TxtProfSenh_->setEchoMode(QLineEdit::Password);
  connect(TxtProfSenh_, &QLineEdit::textEdited, this, [this] { senhaEditada_ = true; });
  TxtProfResult_ = new QLineEdit(frmClasses_);
  TxtProfResult_->setObjectName(QStringLiteral("TxtProfResult"));
  TxtProfResult_->setReadOnly(true);
  TxtProfResult_->setGeometry(twipsRect(3250, 1300, 1500, 330));
  const QList<QPushButton*> bc = botoesRegistro(
      frmClasses_,
      {QStringLiteral("CmdProfPrim"), QStringLiteral("CmdProfAnt"), QStringLiteral("CmdProfProx"),
       QStringLiteral("CmdProfUlt"), QStringLiteral("CmdProfNovo"), QStringLiteral("CmdProfCancela"),
       QStringLiteral("CmdProfSalvar"), QStringLiteral("CmdProfExcluir")},
      1900);
  connect(bc[0], &QPushButton::clicked, this, &FAlunos::CmdProfPrim_Click);
  connect(bc[1], &QPushButton::clicked, this, &FAlunos::CmdProfAnt_Click);
  connect(bc[2], &QPushButton::clicked, this, &FAlunos::CmdProfProx_Click);
  connect(bc[3], &QPushButton::clicked, this, &FAlunos::CmdProfUlt_Click);
  connect(bc[4], &QPushButton::clicked, this, &FAlunos::CmdProfNovo_Click);
  connect(bc[5], &QPushButton::clicked, this, &FAlunos::CmdProfCancela_Click);
  connect(bc[6], &QPushButton::clicked, this, &FAlunos::CmdProfSalvar_Click);
  connect(bc[7], &QPushButton::clicked, this, &FAlunos::CmdProfExcluir_Click);
  CmdProfCancela_ = bc[5];
  CmdProfExcluir_ = bc[7];
  CmdProfCancela_->hide();
  frmClasses_->hide();
  FrmCadAluno_->hide();
}

FAlunos::~FAlunos() { delete login_.data(); }

Login* FAlunos::login() const { return login_.data(); }

void FAlunos::showEvent(QShowEvent* event) {
  // Placed where the side panel stands.
  move(programa_.fAux().pos());
  QWidget::showEvent(event);
}

void FAlunos::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
  programa_.fAux().show();
}

void FAlunos::CmdAluno_Click(int index) {
  mDravin& st = programa_.estado();
  const bool precisaLogin =
      !registro_.classes().isEmpty() && (index == 3 || index == 5 || index == 6) && !st.Autorizado;
  if (precisaLogin && st.CodClasse == 0) {
    MsgBox(QStringLiteral("Escolha uma classe e clique novamente em \"Cadastrar Alunos\" "), vbInformation,
           QStringLiteral("Histórico"));
    return;
  }
  if (precisaLogin) {
    if (!login_) {
      LoginContext ctx;
      ctx.classeEscolhida = [this] { return programa_.estado().CodClasse; };
      ctx.setAutorizado = [this](bool a) { programa_.estado().Autorizado = a; };
      ctx.aceito = [this](int tag) { CmdAluno_Click(tag); };
      ctx.commaInPrompt = true;
      login_ = new Login(programa_.core().BDCadastros(), std::move(ctx));
      login_->setAttribute(Qt::WA_DeleteOnClose);
    }
    const std::optional<pupils::Classe> c = registro_.classe(st.CodClasse);
    login_->lblLabels(0)->setText(QStringLiteral("Professor(a) ") + (c ? c->professor.toUpper() : QString()) +
                                  QStringLiteral(", digite sua senha."));
    login_->setTag(QString::number(index));
    login_->show();
    login_->raise();
    return;
  }
  switch (index) {
    case 2: {
      st.Autorizado = false;
      CmbAluno_->clear();
      if (const std::optional<pupils::Aluno> a = registro_.aluno(st.CodAluno)) {
        CmbAluno_->addItem(a->nome, a->codigo);
        CmbAluno_->setCurrentIndex(0);
      }
      preencheClasses(CmbClasse_);
      mostraClasseEm(CmbClasse_, st.CodClasse);
      CmbClasse_->setEnabled(true);
      FrmCadAluno_->hide();
      FrmSel_->show();
      break;
    }
    case 3: {
      FrmSel_->hide();
      FrmCadAluno_->show();
      terminaNovoAluno();
      terminaNovaClasse();
      preencheClasses(CmbAluClasses_);
      filtroClasse_ = st.CodClasse == 0 || st.CodClasse == 9999 ? 0 : st.CodClasse;
      leLigacoes();
      leClasses();
      if (classes_.vazio()) {
        cmdCadClasses_Click();
        return;
      }
      ligacoes_.primeiro();
      if (st.CodAluno != 9999)
        ligacoes_.procura([&st](const pupils::Ligacao& l) { return l.aluno == st.CodAluno; });
      classes_.primeiro();
      Atualiza_Classe();
      Atualiza_Aluno();
      break;
    }
    case 4:
      st.Autorizado = false;
      programa_.fGraficos().mostra();
      break;
    default: break;
  }
}

void FAlunos::preencheClasses(QComboBox* c) {
  c->clear();
  for (const pupils::Classe& r : registro_.classes()) c->addItem(r.nome, r.codigo);
  mostraClasseEm(c, 0);
}

void FAlunos::mostraClasseEm(QComboBox* c, qint32 codigo) {
  c->setCurrentIndex(codigo != 0 ? c->findData(codigo) : -1);
  // A letter typed for the record shown before must not join the next one's:
  // the box's search would look for both letters and keep its class.
  c->view()->keyboardSearch(QString());
}

qint32 FAlunos::classeDe(const QComboBox* c) const {
  return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}

void FAlunos::CmbClasse_Escolhida() {
  CmbAluno_->clear();
  // Only "Selecionar" makes the class the current one: until then the
  // answers go on being filed under the class the manager was told.
  const QList<pupils::Aluno> alunos = registro_.alunosDaClasse(classeDe(CmbClasse_));
  for (const pupils::Aluno& a : alunos) CmbAluno_->addItem(a.nome, a.codigo);
  CmbAluno_->setCurrentIndex(-1);
  CmbAluno_->setEnabled(!alunos.isEmpty());
}

void FAlunos::CmdSelecionar_Click() {
  mDravin& st = programa_.estado();
  st.CodClasse = classeDe(CmbClasse_);
  if (st.CodClasse > 0 && !CmbClasse_->currentText().isEmpty()) {
    if (CmbAluno_->currentIndex() < 0 || CmbAluno_->currentText().isEmpty()) {
      st.CodAluno = 9999;
    } else {
      st.CodAluno = CmbAluno_->currentData().toInt();
      programa_.fPrincip().setWindowTitle(QStringLiteral("Série: ") + st.NomeNivel + QStringLiteral(" | ") +
                                          CmbAluno_->currentText());
    }
    programa_.core().LeLogAluno();
  } else {
    st.CodAluno = 9999;
    st.CodClasse = 9999;
  }
  st.Autorizado = false;
  LessonPrograms& p = programa_.core().programas();
  p.send(p.find(caption::ScriptManager, 2), MSG_ALUNO, QString::number(st.CodAluno));
  p.send(p.find(caption::ScriptManager, 2), MSG_CLASSE, QString::number(st.CodClasse));
}

void FAlunos::leLigacoes() { ligacoes_.define(registro_.ligacoes(filtroClasse_)); }
void FAlunos::leClasses() { classes_.define(registro_.classes()); }

void FAlunos::recarregaConjuntos() {
  BD& bd = programa_.core().BDCadastros();
  // A set whose read failed (now or before) is opened again.
  for (const char* alias : {"rsClasses", "RsClasses", "rsAlunos", "RsAlunos", "rsClxAl"})
    if (const QString a = QString::fromLatin1(alias); !bd.ExisteAlias(a) || !bd.ReAtualizaRecordSet(a, false))
      bd.Reabre(a);
}

void FAlunos::Atualiza_Aluno() {
  // The record at the position shows even while a new one waits (a class saved meanwhile re-reads the list).
  const pupils::Ligacao* l = ligacoes_.atual();
  const std::optional<pupils::Aluno> a = l ? registro_.aluno(l->aluno) : std::nullopt;
  TxtAluno_->setText(a ? a->nome : QString());
  mostraClasseEm(CmbAluClasses_, l ? l->classe : 0);
  TxtAulaInf_->setText(ligacoes_.textoPosicao());
}

// Moving to a record ends a new one: what is saved next is the record shown.
void FAlunos::CmdAulaInicio_Click() {
  terminaNovoAluno();
  ligacoes_.primeiro();
  Atualiza_Aluno();
}
void FAlunos::CmdAulaVolta_Click() {
  terminaNovoAluno();
  ligacoes_.anterior();
  Atualiza_Aluno();
}
void FAlunos::CmdAulaFrente_Click() {
  terminaNovoAluno();
  ligacoes_.proximo();
  Atualiza_Aluno();
}
void FAlunos::CmdAulaUltimo_Click() {
  terminaNovoAluno();
  ligacoes_.ultimo();
  Atualiza_Aluno();
}

void FAlunos::terminaNovoAluno() {
  ligacoes_.cancela();
  CmdAulaCancela_->hide();
  CmdAulaApaga_->setEnabled(true);
}

void FAlunos::CmdAulaNova_Click() {
  ligacoes_.novo();
  CmdAulaCancela_->show();
  CmdAulaApaga_->setEnabled(false);
  TxtAluno_->clear();
  TxtAulaInf_->setText(ligacoes_.legenda());
  TxtAluno_->setFocus();
}

void FAlunos::CmdAulaCancela_Click() {
  terminaNovoAluno();
  Atualiza_Aluno();
}

void FAlunos::CmdAulaGrava_Click() {
  if (TxtAluno_->text().isEmpty()) {
    MsgBox(QStringLiteral("Digite o nome do aluno"));
    return;
  }
  TxtAluno_->setText(TxtAluno_->text().remove(QLatin1Char('\'')));
  const pupils::Ligacao mostrada = ligacoes_.mostrado() ? *ligacoes_.mostrado() : pupils::Ligacao{};
  const qint32 codigo =
      registro_.gravaAluno(mostrada.aluno, TxtAluno_->text(), mostrada.classe, classeDe(CmbAluClasses_));
  if (codigo == 0) {
    // Refused (a locked or read-only register): said, and what the teacher
    // typed stays on screen, a new record still new, to be saved again.
    MsgBox(QStringLiteral("O aluno não pôde ser gravado no cadastro."), vbExclamation);
    return;
  }
  terminaNovoAluno();
  recarregaConjuntos();
  leLigacoes();
  ligacoes_.procura([codigo](const pupils::Ligacao& l) { return l.aluno == codigo; },
                    pupils::Ocorrencia::Ultima);
  Atualiza_Aluno();
}

void FAlunos::CmdAulaApaga_Click() {
  const pupils::Ligacao* l = ligacoes_.atual();
  if (!l) return;
  const qint32 aluno = l->aluno;
  if (MsgBox(QStringLiteral("Deseja Apagar o Aluno ? "), vbYesNo) != vbYes) return;
  // A refused delete (a locked or read-only register) changed nothing: the list stays as shown.
  if (!registro_.apagaAluno(aluno)) {
    MsgBox(QStringLiteral("O aluno não pôde ser apagado do cadastro."), vbExclamation);
    return;
  }
  recarregaConjuntos();
  leLigacoes();
  Atualiza_Aluno();
  mDravin& st = programa_.estado();
  if (aluno != st.CodAluno) return;
  // The current pupil is gone: from now on no pupil is chosen (the generic
  // one, as "Selecionar" without a pupil), so that the next answers are not
  // logged under a code no report reaches; the manager hears of it too.
  st.CodAluno = 9999;
  programa_.fPrincip().setWindowTitle(QStringLiteral("Série: ") + st.NomeNivel);
  programa_.core().LeLogAluno();
  LessonPrograms& p = programa_.core().programas();
  p.send(p.find(caption::ScriptManager, 2), MSG_ALUNO, QString::number(st.CodAluno));
}

void FAlunos::cmdCadClasses_Click() {
  terminaNovaClasse();
  leClasses();
  classes_.primeiro();
  Atualiza_Classe();
  frmClasses_->setVisible(frmClasses_->isHidden());
}

void FAlunos::Atualiza_Classe() {
  senhaEditada_ = false;
  // The password box never shows what is stored.
  TxtProfSenh_->clear();
  const pupils::Classe* c = classes_.atual();
  TxtNomeClasse_->setText(c ? c->nome : QString());
  TxtNomeProf_->setText(c ? c->professor : QString());
  TxtProfResult_->setText(classes_.textoPosicao());
}

void FAlunos::CmdProfPrim_Click() {
  terminaNovaClasse();
  classes_.primeiro();
  Atualiza_Classe();
}
void FAlunos::CmdProfAnt_Click() {
  terminaNovaClasse();
  classes_.anterior();
  Atualiza_Classe();
}
void FAlunos::CmdProfProx_Click() {
  terminaNovaClasse();
  classes_.proximo();
  Atualiza_Classe();
}
void FAlunos::CmdProfUlt_Click() {
  terminaNovaClasse();
  classes_.ultimo();
  Atualiza_Classe();
}

void FAlunos::terminaNovaClasse() {
  classes_.cancela();
  CmdProfCancela_->hide();
  CmdProfExcluir_->setEnabled(true);
}

void FAlunos::CmdProfNovo_Click() {
  classes_.novo();
  TxtNomeClasse_->clear();
  TxtNomeProf_->clear();
  TxtProfSenh_->clear();
  senhaEditada_ = false;
  TxtNomeClasse_->setFocus();
  TxtProfResult_->setText(classes_.legenda());
  CmdProfCancela_->show();
  CmdProfExcluir_->setEnabled(false);
}

void FAlunos::CmdProfCancela_Click() {
  terminaNovaClasse();
  Atualiza_Classe();
}

void FAlunos::CmdProfSalvar_Click() {
  if (TxtNomeClasse_->text().isEmpty()) {
    MsgBox(QStringLiteral("Digite o nome da classe!"), vbInformation, QStringLiteral("Cadastro de Classes"));
    return;
  }
  const qint32 codigo = classes_.mostrado() ? classes_.mostrado()->codigo : 0;
  const std::optional<QString> senha =
      senhaEditada_ ? std::optional<QString>(TxtProfSenh_->text()) : std::optional<QString>();
  const qint32 salva = registro_.gravaClasse(codigo, TxtNomeClasse_->text(), TxtNomeProf_->text(), senha);
  if (salva == 0) {
    // Refused: said, and the boxes keep what the teacher typed.
    MsgBox(QStringLiteral("A classe não pôde ser gravada no cadastro."), vbExclamation,
           QStringLiteral("Cadastro de Classes"));
    return;
  }
  terminaNovaClasse();
  recarregaConjuntos();
  leClasses();
  preencheClasses(CmbAluClasses_);
  classes_.procura([salva](const pupils::Classe& c) { return c.codigo == salva; },
                   pupils::Ocorrencia::Ultima);
  Atualiza_Classe();
  // The pupils' register shows the class saved; the current class stays the
  // one chosen with "Selecionar", which the manager was told.
  filtroClasse_ = salva;
  leLigacoes();
  ligacoes_.primeiro();
  Atualiza_Aluno();
}

void FAlunos::CmdProfExcluir_Click() {
  if (!classes_.atual()) return;
  const pupils::Classe c = *classes_.atual();
  if (registro_.classeTemAlunos(c.codigo)) {
    MsgBox(QStringLiteral("Exclua primeiro os alunos relacionados a esse professor."), vbInformation);
    return;
  }
  if (MsgBox(QStringLiteral("Deseja Apagar o Professor(a) ") + c.professor + QStringLiteral(" ?"),
             vbOKCancel) != vbOK)
    return;
  if (!registro_.apagaClasse(c.codigo)) {
    MsgBox(QStringLiteral("O professor(a) não pôde ser apagado do cadastro."), vbExclamation);
    return;
  }
  recarregaConjuntos();
  leClasses();
  preencheClasses(CmbAluClasses_);
  Atualiza_Classe();
}

}  // namespace tavelo::blocks
