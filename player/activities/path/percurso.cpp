#include "player/activities/path/percurso.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

#include "common/util/colors.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/region.h"
#include "player/activities/shared/geometria.h"
#include "player/activities/spatial/numbers.h"

namespace tavelo::player {

namespace {

// The moving figure's design size, in play units.
const spatial::Caixa kFiguraInicial{0, 0, 10, 10};
constexpr int kIntervaloInicial = 100;

QPixmap imagemDe(const QString& arquivo) {
  return arquivo.isEmpty() ? QPixmap() : QPixmap(nativePath(arquivo));
}

}  // namespace

Percurso::Percurso(ActivityContract& contrato, AuthoringContract& autoria)
    : FormaEspacial(contrato, autoria, QStringLiteral("PERCURSO"), QStringLiteral("Percurso"),
                    QStringLiteral("Percurso")) {
  estado.figura = kFiguraInicial;

  Pic = new AreaPercurso(this);
  Pic->setObjectName(QStringLiteral("Pic"));
  setTwipsGeometry(Pic, 120, 60, kLarguraPic, kAlturaPic);
  C[0] = formImage(Pic, QStringLiteral("C_0"), 0, 0, 0, 0);
  C[0]->hide();
  PicPos = new QWidget(Pic);
  PicPos->setObjectName(QStringLiteral("PicPos"));
  PicPos->setAttribute(Qt::WA_TransparentForMouseEvents);
  IFundo = formImage(Pic, QStringLiteral("IFundo"), 0, 0, kLarguraPic, kAlturaPic, false);
  IFundo->setAttribute(Qt::WA_NoSystemBackground);
  criaPecasEJoystick();
  Img_Escala = formImage(this, QStringLiteral("Img_Escala"), 120, 5520, 1935, 420);
  PB = new QProgressBar(this);
  PB->setObjectName(QStringLiteral("PB"));
  setTwipsGeometry(PB, 2280, 5565, 3600, 330);
  PC = new QProgressBar(this);
  PC->setObjectName(QStringLiteral("PC"));
  setTwipsGeometry(PC, 6480, 5565, 3600, 330);
  for (QProgressBar* b : {PB, PC}) {
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
  }
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kIntervaloInicial);

  criaFaixa({.lugar = {120, 7380, 11895, 855}});
  setTwipsGeometry(Ok, 9840, 0, 1935, 855);
  Calculadora = formButton(Fr_Ctr, QStringLiteral("Calculadora"), QStringLiteral("Calculadora"), 240, 0, 1455,
                           855, false);
  Anim = formImage(this, QStringLiteral("Anim"), 0, 0, 1215, 975);
  Anim->hide();

  connect(IFundo, &ImagemClicavel::mouseDown, this,
          [this](int botao, int, double x, double y) { IFundo_MouseDown(botao, x, y); });
  connect(IFundo, &ImagemClicavel::mouseMove, this,
          [this](int botao, int, double x, double y) { IFundo_MouseMove(botao, x, y); });
  connect(Ok, &QPushButton::clicked, this, &Percurso::Ok_Click);
  connect(Calculadora, &QPushButton::clicked, this, &Percurso::Calculadora_Click);
  connect(Timer1, &QTimer::timeout, this, &Percurso::Timer1_Timer);
  criaEditor();
}

void Percurso::prepareLoad() {
  // Both lists start anew at every load: the pupil's path holds every position since then.
  Percurso_Ref = std::make_unique<pontos>();
  Percurso_Ref->Seta_Nro_Pontos(RegrasPercurso::kPontosReferencia);
  // A full pupil's path says so with the step timer held, so the boxes do not pile up.
  Percurso_Aluno = std::make_unique<pontos>([this](const QString& texto) {
    const bool andava = Timer1->isActive();
    Timer1->stop();
    MsgBox(texto);
    if (andava && loaded() && !completo) Timer1->start();
  });
  Percurso_Aluno->Seta_Nro_Pontos(500);
}

bool Percurso::Inicia_Atividade() {
  core().setOcupado(true);
  const ActivityState& e = state();
  if (!e.Em_Montagem) {
    // The editor's save refuses the same lessons in the same words.
    const QString recusa = recusaDe(core().Aula().Pecas, e.Atividade, e.N_Pecas);
    if (!recusa.isEmpty()) {
      core().setMotivo_Recusa(recusa);
      core().setOcupado(false);
      return false;
    }
  }
  Arrastando = false;
  Gira = services().Texto_Peca(1, 3).left(1);
  Perguntou = {};
  Respondida = {};
  completo = false;
  if (e.Em_Montagem) {
    quadro->inicia();
    preencheEditor();
    quadro->registraInicio();
  }
  Ok->setText(e.Atividade == 1 ? QStringLiteral("Percurso do Aluno") : QStringLiteral("Pergunta 1"));
  Ok->setVisible(!e.Em_Montagem);
  Calculadora->setVisible(!e.Em_Montagem);
  Pic->setFundo(imagemDe(services().Caminho_Figura_Peca(1, 1)));
  Img_Escala->setPixmap(imagemDe(services().Caminho_Figura_Peca(1, 3)));
  mostraPecas();
  if (e.Em_Montagem) quadro->mostraVisualizacao(0);
  show();
  if (core().Opcao_Som()) services().Toca_Som(services().Som_Peca(1, 1), false);
  estado.ultimoIndice = 0;
  core().setOcupado(false);
  core().Grava_Marca(1);
  JoyStick1->setEnabled(!e.Em_Montagem);
  Acerta_Image();
  return true;
}

void Percurso::resetControls() {
  Timer1->stop();
  Timer1->setInterval(kIntervaloInicial);
  JoyStick1->setEnabled(false);
  conducao = spatial::Conducao{};
  Arrastando = false;
  completo = false;
  estado = RegrasPercurso::Estado{};
  estado.figura = kFiguraInicial;
  limpaFiguras();
  place();
  Pic->limpaFundo();
  Pic->desenha({}, QColor());
  Img_Escala->clear();
  PB->setValue(0);
  PC->setValue(0);
  PC->show();
  Ok->setEnabled(true);
  quadro->termina();
}

void Percurso::Acerta_Image() { IFundo->raise(); }

void Percurso::place() {
  const spatial::Caixa& f = estado.figura;
  C[0]->setGeometry(Pic->emPixels(f.Left, f.Top, f.Width, f.Height));
}

QPointF Percurso::unidades(double x, double y) const {
  const double largura = twips(IFundo->width());
  const double altura = twips(IFundo->height());
  if (largura <= 0 || altura <= 0) return {};
  return {x * 100 / largura, y * 100 / altura};
}

void Percurso::mostraBarras() {
  PB->setValue(std::clamp(estado.pontos, 0, 100));
  // A maximum above 100 fills the bar; the result keeps the value.
  PC->setValue(std::clamp(estado.progresso, 0, 100));
}

void Percurso::C_Click(int k) {
  if (k < 1 || k > 6) return;
  const ActivityState& e = state();
  if (e.Em_Montagem) {
    if (!e.Ocupado) quadro->alternaPeca(k);
    return;
  }
  if (e.Ocupado) return;
  if (Perguntou[1] || Perguntou[2]) {
    if (e.Atividade != 2) return;
    const int q = Perguntou[2] ? 2 : 1;
    // One judged answer per question asked: further clicks wait for the next question.
    if (Respondida[q]) return;
    Respondida[q] = true;
    if (RegrasPercurso::pecaCerta(k, services().Texto_Peca(1, 3 + q))) {
      core().Acerto(true);
    } else {
      core().Erro();
    }
    // The right answer may have ended the lesson and unloaded the form.
    if (!loaded()) return;
    if (q == 1 && !services().Som_Peca(1, 5).isEmpty()) {
      Ok->setText(QStringLiteral("Pergunta 2"));
      return;
    }
    // The last question answered: nothing is left to do.
    Termina_Aula();
    core().Tarefa_Cumprida();
    return;
  }

  core().setOcupado(true);
  core().Grava_Marca(10);
  // A drag of the figure before goes with it: the new figure starts at rest,
  // taken up only by a press of the pupil's on it.
  Arrastando = false;
  if (completo) Pic->setFundo(imagemDe(services().Caminho_Figura_Peca(1, 1)));
  const QString caminho = services().Poligono_Peca(k + 1, 1);
  if (const std::optional<QSizeF> tamanho = tomaFiguraDaPeca(k)) {
    estado.figura.Width = tamanho->width() * 100 / kLarguraPic;
    estado.figura.Height = tamanho->height() * 100 / kAlturaPic;
  }
  C[0]->show();
  const QString figura = services().Figura_Peca(k + 1, 1);
  Nome_Base = figura.left(std::max<qsizetype>(0, figura.size() - 2));
  // The figure starts centred on the road's first point.
  const QPointF inicio = RegrasPercurso::leCaminho(caminho).value(0);
  estado.figura.Left = inicio.x() - estado.figura.Width / 2;
  estado.figura.Top = (100 - inicio.y()) - estado.figura.Height / 2;
  RegrasPercurso::montaReferencia(caminho, *Percurso_Ref);
  if (e.Modo == 1) Paint_Points(*Percurso_Ref, 1);
  estado.pontos = 0;
  estado.progresso = 0;
  const QString t = services().Texto_Peca(k + 1, 1);
  // A piece without a speed keeps the interval; one whose speed reads 0 or
  // less does not move, and leaves the interval to the pieces without one.
  const bool anda = RegrasPercurso::anda(t);
  if (!t.isEmpty() && anda) {
    Velocidade = spatial::stepSeconds(t) * 1000;
    Timer1->setInterval(spatial::timerInterval(Velocidade));
  }
  estado.ultimoIndice = 0;
  completo = false;
  core().setOcupado(false);
  if (anda) {
    Timer1->start();
  } else {
    Timer1->stop();
  }
  JoyStick1->setEnabled(true);
  estado.maximoPC = RegrasPercurso::maximoProgresso(services().Texto_Peca(k + 1, 2));
  estado.passoPC = RegrasPercurso::passoProgresso(estado.maximoPC, Percurso_Ref->Num());
  place();
  PicPos->setGeometry(C[0]->geometry());
  Aponta_Controle(PicPos);
  services().Para_Som();
  tocaSomDaPeca(k);
  mostraBarras();
}

void Percurso::ownKey(int& codigo) {
  if (state().Em_Montagem) return;
  if (const int k = conducao.tecla(codigo, state().N_Pecas - 1)) C_Click(k);
  codigo = 0;
}

void Percurso::Timer1_Timer() {
  Move_Fig(conducao.Direcao);
  conducao.Direcao = 0;
}

void Percurso::Move_Fig(int& d) {
  if (completo) return;
  const RegrasPercurso::Arrasto arrasto{Mouse_X, Mouse_Y};
  const RegrasPercurso::Passo r =
      RegrasPercurso::passo(d, estado, *Percurso_Ref, *Percurso_Aluno, Arrastando ? &arrasto : nullptr);
  if (r.giro != 0 && Gira == QLatin1String("S")) mostraGiro(r.giro, r.arrastado);
  place();
  if (r.recusado) QApplication::beep();
  mostraBarras();
  if (r.completo) completa();
}

void Percurso::mostraGiro(int direcao, bool arrastado) {
  const QString nome =
      Nome_Base + QString::number(direcao) + (arrastado ? QStringLiteral("r") : QStringLiteral("R"));
  C[0]->setPixmap(imagemDe(services().Caminho_Figura_Nucleo(nome)));
}

QString Percurso::recusaDe(const lesson::PieceTable& pecas, int atividade, int nPecas) {
  // Question 2 is asked when its sound is found, as play finds it.
  const bool pergunta2 = !services().Caminho_Som_Nucleo(Nome_Som_Peca(pecas, 1, 5)).isEmpty();
  return RegrasPercurso::recusa(RegrasPercurso::licaoDe(pecas, atividade, nPecas, pergunta2),
                                regionHoldsPoints);
}

bool Percurso::Fim() const { return RegrasPercurso::fimDoCaminho(*Percurso_Ref, estado); }

void Percurso::completa() {
  estado.progresso = estado.maximoPC;
  services().Para_Som();
  if (!services().Figura_Peca(1, 2).isEmpty()) {
    Pic->setFundo(imagemDe(services().Caminho_Figura_Peca(1, 2)));
    C[0]->hide();
  }
  // No further step: the timer and the stick stop before the answer, whose
  // rewards let events through, and the path goes with the answer.
  Timer1->stop();
  JoyStick1->setEnabled(false);
  Arrastando = false;
  completo = true;
  mostraBarras();
  core().setResultado_Extra(RegrasPercurso::resultado(estado.progresso, *Percurso_Aluno));
  if (state().Atividade == 1) {
    // The road walked to its end is variant 1's task.
    core().Acerto(true);
    core().Tarefa_Cumprida();
    if (!loaded()) return;
  }
  if (core().Opcao_Som()) services().Toca_Som(services().Som_Peca(1, 2), false);
}

void Percurso::IFundo_MouseDown(int botao, double x, double y) {
  Q_UNUSED(botao);
  const ActivityState& e = state();
  if (e.Em_Montagem) {
    quadro->alternaMontagem();
    return;
  }
  const QPointF pct = RegrasPercurso::emPercentual(unidades(x, y));
  if (Perguntou[1] || Perguntou[2]) {
    if (e.Atividade != 3 || e.Ocupado) return;
    const int q = Perguntou[2] ? 2 : 1;
    if (Respondida[q]) return;
    Respondida[q] = true;
    if (pointInRegion(services().Poligono_Peca(1, 3 + q), static_cast<float>(pct.x()),
                      static_cast<float>(pct.y()))) {
      core().Acerto(true);
    } else {
      core().Erro();
    }
    // The last question answered leaves nothing to do; question 2, when the
    // lesson has it, is asked with "Ok".
    if (loaded() && (q == 2 || services().Som_Peca(1, 5).isEmpty())) core().Tarefa_Cumprida();
    return;
  }
  if (!C[0]->isVisible() || !RegrasPercurso::sobreAFigura(estado.figura, pct)) return;
  if (!Arrastando) {
    Desloc_X = spatial::wholeNumber(pct.x() - estado.figura.Left);
    Desloc_Y = spatial::wholeNumber(pct.y() - (100 - estado.figura.Top));
    // Until the pointer moves, the figure is dragged to where it already is,
    // not to where an earlier drag (or none) left the pointer.
    Mouse_X = spatial::wholeNumber(estado.figura.Left);
    Mouse_Y = spatial::wholeNumber(estado.figura.Top);
    Arrastando = true;
  } else {
    Arrastando = false;
  }
}

void Percurso::IFundo_MouseMove(int botao, double x, double y) {
  Q_UNUSED(botao);
  if (!Arrastando || state().Em_Montagem) return;
  const QPointF u = unidades(x, y);
  Mouse_X = spatial::wholeNumber(u.x() - Desloc_X);
  Mouse_Y = spatial::wholeNumber(Desloc_Y + u.y());
}

void Percurso::Ok_Click() {
  const ActivityState& e = state();
  if (e.Ocupado || e.Em_Montagem) return;
  if (e.Atividade == 1) {
    Percurso_Aluno->Interpola(10);
    Paint_Points(*Percurso_Aluno, 4);
    return;
  }
  // The questions are about the road walked: asked only once it has been.
  if (!completo) return;
  if (!Perguntou[1]) {
    Toca_Pergunta(1);
    Perguntou[1] = true;
  } else if (!services().Som_Peca(1, 5).isEmpty() && !Perguntou[2]) {
    Toca_Pergunta(2);
    Perguntou[2] = true;
  }
}

void Percurso::Calculadora_Click() {
  Calculadora->setEnabled(false);
  core().Pede_Aula(services().Numero_Opcao(1));
  Calculadora->setEnabled(true);
}

void Percurso::Toca_Pergunta(int n) {
  if (core().Opcao_Som()) services().Toca_Som(services().Som_Peca(1, n == 1 ? 4 : 5), false);
}

void Percurso::Termina_Aula() {
  for (int k = 1; k <= 6; ++k) C[k]->setEnabled(false);
  Ok->setEnabled(false);
}

void Percurso::Paint_Points(const pontos& lista, int cor) {
  QVector<QPointF> pontosNaArea;
  pontosNaArea.reserve(lista.Num());
  for (int i = 1; i <= lista.Num(); ++i) pontosNaArea << QPointF(lista.X(i), 100 - lista.Y(i));
  Pic->desenha(pontosNaArea, colorFromBgr(QBColor(cor)));
}

}  // namespace tavelo::player
