#include "player/activities/choice/fescolha.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "common/transport/cod_mensagem.h"
#include "common/transport/hub.h"
#include "common/util/paths.h"

namespace tavelo::player {
namespace {

// The form as designed for each role, in twips.
constexpr int kLarguraAtividade = 11910, kAlturaAtividade = 8265;
constexpr int kLarguraEscolha = 6600, kAlturaEscolha = 2700;

Botao botaoDe(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return Botao::Esquerdo;
    case Qt::RightButton: return Botao::Direito;
    case Qt::MiddleButton: return Botao::Meio;
    default: return Botao::Nenhum;
  }
}

}  // namespace

fEscolha::fEscolha(ActivityContract& contrato) : FormaAtividade(contrato) {
  setObjectName(QStringLiteral("fEscolha"));
  setWindowTitle(QStringLiteral("Escolha"));

  lblRoteiro = new QLabel(QStringLiteral("Roteiros"), this);
  lblRoteiro->setObjectName(QStringLiteral("lblRoteiro"));
  lblRoteiro->setGeometry(twipsRect(240, 120, 6000, 300));
  cmbRoteiro = new QComboBox(this);
  cmbRoteiro->setObjectName(QStringLiteral("cmbRoteiro"));
  cmbRoteiro->setGeometry(twipsRect(240, 480, 6000, 375));
  cmdAula = new QPushButton(QStringLiteral("Aulas"), this);
  cmdAula->setObjectName(QStringLiteral("cmdAula"));
  cmdAula->setGeometry(twipsRect(240, 1140, 1200, 375));
  cmdAula->setFocusPolicy(Qt::NoFocus);
  cmbAula = new QComboBox(this);
  cmbAula->setObjectName(QStringLiteral("cmbAula"));
  cmbAula->setGeometry(twipsRect(240, 1620, 6000, 375));
  lblAula = new QLabel(this);
  lblAula->setObjectName(QStringLiteral("lblAula"));
  lblAula->setGeometry(twipsRect(240, 2100, 6000, 375));

  imgPrincipal = new QLabel(this);
  imgPrincipal->setObjectName(QStringLiteral("imgPrincipal"));
  imgPrincipal->setGeometry(twipsRect(1455, 480, 9000, 6480));
  imgPrincipal->setAlignment(Qt::AlignCenter);
  // A press on the picture is a press on the form.
  imgPrincipal->setAttribute(Qt::WA_TransparentForMouseEvents);
  imgCentro = new QLabel(this);
  imgCentro->setObjectName(QStringLiteral("imgCentro"));
  imgCentro->setGeometry(twipsRect(5655, 3420, 600, 600));
  imgCentro->setAttribute(Qt::WA_TransparentForMouseEvents);
  criaFaixaSemBotoes({0, 7200, 11775, 975});
  Anim = new QLabel(this);
  Anim->setObjectName(QStringLiteral("Anim"));
  Anim->hide();

  TmrGeral = new QTimer(this);
  TmrGeral->setObjectName(QStringLiteral("TmrGeral"));
  TmrParcial = new QTimer(this);
  TmrParcial->setObjectName(QStringLiteral("TmrParcial"));
  JoyStick1 = new JoyStick(this);
  JoyStick1->setObjectName(QStringLiteral("JoyStick"));
  JoyStick1->setEnabled(false);

  for (QWidget* w : std::initializer_list<QWidget*>{lblRoteiro, cmbRoteiro, cmdAula, cmbAula, lblAula,
                                                    imgPrincipal, imgCentro})
    w->hide();

  connect(TmrGeral, &QTimer::timeout, this, &fEscolha::TmrGeral_Timer);
  connect(TmrParcial, &QTimer::timeout, this, &fEscolha::TmrParcial_Timer);
  // Only a pick counts: filling a list selects its first entry without a pick.
  connect(cmbRoteiro, &QComboBox::activated, this, &fEscolha::cmbRoteiro_Click);
  connect(cmbAula, &QComboBox::activated, this, &fEscolha::cmbAula_Click);
  layoutActivity();
}

void fEscolha::layoutChooser() {
  setFixedSize(twipsSize(kLarguraEscolha, kAlturaEscolha));
  for (QWidget* w : std::initializer_list<QWidget*>{imgPrincipal, imgCentro, Fr_Ctr}) w->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{lblRoteiro, cmbRoteiro, cmdAula, cmbAula}) w->show();
  lblAula->clear();
  lblAula->show();
}

void fEscolha::layoutActivity() {
  setFixedSize(twipsSize(kLarguraAtividade, kAlturaAtividade));
  for (QWidget* w : std::initializer_list<QWidget*>{lblRoteiro, cmbRoteiro, cmdAula, cmbAula, lblAula})
    w->hide();
  Fr_Ctr->show();
}

// ---- The chooser ------------------------------------------------------------------

void fEscolha::openChooser() {
  escolhaAberta_ = true;
  layoutChooser();
  core().Sempre_Visivel(this);
  show();
  raise();
}

void fEscolha::TrataWM_ESCOLHA(QString& texto) {
  const ChooserMessage m = parseChooserMessage(texto);
  texto = m.rows;
  // The message loads the chooser, which nothing else would show.
  if (!loaded() && !escolhaAberta_) openChooser();
  if (m.tag == QLatin1String("ROTS")) {
    CompletacmbRoteiro(texto);
  } else if (m.tag == QLatin1String("LSTAULAS")) {
    CompletacmbAulas(texto);
  } else if (m.tag == QLatin1String("VETAULA")) {
    MontaPecas(texto);
  }
}

void fEscolha::closeChooser() {
  escolhaAberta_ = false;
  if (!loaded()) hide();
}

void fEscolha::CompletacmbRoteiro(const QString& texto) {
  const QList<ChooserEntry> entradas = scriptEntries(texto);
  QStringList nomes;
  for (const ChooserEntry& e : entradas) nomes << e.name;
  const int inicio = cmbRoteiro->count();
  cmbRoteiro->addItems(nomes);
  for (int k = 0; k < entradas.size(); ++k) cmbRoteiro->setItemData(inicio + k, entradas[k].code);
  // The first list shows its first script as chosen: its lessons are asked
  // for as if it had been picked, once this message has been handled.
  if (inicio == 0 && !entradas.isEmpty()) {
    cmbRoteiro->setCurrentIndex(0);
    QTimer::singleShot(0, this, &fEscolha::cmbRoteiro_Click);
  }
}

void fEscolha::CompletacmbAulas(const QString& texto) {
  // Each list goes in front of what the earlier ones left, in its own order.
  const QList<ChooserEntry> entradas = lessonEntries(texto);
  QStringList nomes;
  for (const ChooserEntry& e : entradas) nomes << e.name;
  cmbAula->insertItems(0, nomes);
  for (int k = 0; k < entradas.size(); ++k) cmbAula->setItemData(k, entradas[k].code);
}

void fEscolha::MontaPecas(const QString& texto) {
  if (!escolhaAberta_ || texto.isEmpty() || cmbAula->currentIndex() < 0) return;
  lblAula->setText(QStringLiteral("Aula escolhida: %1").arg(cmbAula->currentText()));
}

void fEscolha::sendPick(QComboBox* lista, const QString& tag) {
  if (!escolhaAberta_) return;
  const int i = lista->currentIndex();
  if (i < 0 || lista->itemText(i).isEmpty()) return;
  const qint32 codigo = lista->itemData(i).toInt();
  sendToHub(core().startWindowHandle(), MSG_ESCOLHA, tag + QString::number(codigo));
}

void fEscolha::cmbRoteiro_Click() { sendPick(cmbRoteiro, QStringLiteral("(CODROT)")); }

void fEscolha::cmbAula_Click() { sendPick(cmbAula, QStringLiteral("(CARAULA)")); }

void fEscolha::keyPressEvent(QKeyEvent* event) {
  if (escolhaAberta_ && !loaded() && event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  FormaAtividade::keyPressEvent(event);
}

void fEscolha::closeEvent(QCloseEvent* event) {
  // A chooser that no lesson loaded closes like any window; activity forms never do.
  if (escolhaAberta_ && !loaded()) {
    closeChooser();
    event->accept();
    // The chooser was the session: the hub hears of its end as of any other.
    core().Encerra_Sessao();
    return;
  }
  FormaAtividade::closeEvent(event);
}

// ---- The choice activity ---------------------------------------------------------

bool fEscolha::Inicia_Atividade() {
  if (state().Em_Escolha) {
    openChooser();
    return true;
  }
  escolhaAberta_ = false;
  layoutActivity();
  imgPrincipal->show();
  imgCentro->show();
  regras.inicia();
  // A lesson with an item on which nothing ever happens cannot be done.
  const lesson::PieceTable& pecas = core().Aula().Pecas;
  QList<QPair<QString, QString>> tempos;
  for (int item = 1; pecas.isDimensioned() && item <= pecas.ubound(1); ++item)
    tempos.append({services().Texto_Peca(item, 1), services().Texto_Peca(item, 2)});
  if (!tempos.isEmpty() && !RegrasEscolha::ganhavel(tempos)) return false;
  JoyStick1->setEnabled(true);
  show();
  return ES_Renova();
}

void fEscolha::resetControls() {
  TmrGeral->stop();
  TmrParcial->stop();
  // A lesson's first item must not inherit the last lesson's times.
  regras.reset();
  imgPrincipal->clear();
  JoyStick1->setEnabled(false);
  escolhaAberta_ = false;
}

void fEscolha::showFigure(const QString& nome) {
  const QString caminho = services().Caminho_Figura_Nucleo(nome);
  const QPixmap figura = caminho.isEmpty() ? QPixmap() : QPixmap(nativePath(caminho));
  if (figura.isNull()) {
    imgPrincipal->clear();
    return;
  }
  const QSize area = imgPrincipal->size();
  const bool grande = figura.width() > area.width() || figura.height() > area.height();
  imgPrincipal->setPixmap(grande ? figura.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                 : figura);
}

void fEscolha::startTimers() {
  if (regras.intervaloGeral() > 0) TmrGeral->start(regras.intervaloGeral());
  if (regras.intervaloParcial() > 0) TmrParcial->start(regras.intervaloParcial());
}

bool fEscolha::ES_Renova() {
  TmrGeral->stop();
  TmrParcial->stop();
  const lesson::PieceTable& pecas = core().Aula().Pecas;
  const int itens = pecas.isDimensioned() ? pecas.ubound(1) : 0;
  const int item = regras.Item_Atual();
  if (!regras.renova(itens, services().Texto_Peca(item, 1), services().Texto_Peca(item, 2))) {
    imgPrincipal->clear();
    // A lesson that had items is over; one without any is refused by the
    // start routine's result, and the core asks for the next lesson then.
    if (item > 1) core().Proxima_Aula();
    return false;
  }
  const QString figura = services().Figura_Peca(item, 3);
  if (!figura.isEmpty()) {
    showFigure(figura);
    if (state().Marcando) {
      // The mark tells when the figure showed: it is drawn first.
      repaint();
      core().Grava_Marca(10);
    }
  }
  startTimers();
  return true;
}

void fEscolha::TmrParcial_Timer() {
  showFigure(services().Figura_Peca(regras.Item_Atual(), 4));
  if (state().Marcando) core().Grava_Marca(11);
  TmrParcial->stop();
  regras.abreResposta();
}

void fEscolha::TmrGeral_Timer() {
  regras.avanca();
  ES_Renova();
  regras.setAguardando(false);
}

Julgamento fEscolha::VerificaAcerto(Botao botao) {
  const Julgamento j = regras.responde(botao, services().Texto_Peca(regras.Item_Atual(), 5));
  if (j == Julgamento::Certo) core().Registra_Acerto();
  if (j == Julgamento::Errado) core().Registra_Erro();
  return j;
}

void fEscolha::Form_MouseDown(Botao botao) {
  if (!loaded() || escolhaAberta_ || !regras.Aguardando() || state().Ocupado) return;
  const Julgamento j = VerificaAcerto(botao);
  imgPrincipal->clear();
  // An item without a whole time would wait for ever: its answer moves on.
  if (j != Julgamento::Ignorado && regras.intervaloGeral() == 0) TmrGeral_Timer();
}

void fEscolha::mousePressEvent(QMouseEvent* event) {
  const Botao botao = botaoDe(event->button());
  if (botao == Botao::Nenhum) {
    FormaAtividade::mousePressEvent(event);
    return;
  }
  Form_MouseDown(botao);
}

}  // namespace tavelo::player
