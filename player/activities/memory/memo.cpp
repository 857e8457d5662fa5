/*
 * The memory-game form shows a model (place 0: P[0] and T[0]) and up to kLugares places in
 * Frame3D2. Inicia_Atividade reads the options, restores and shuffles the lesson's items, and
 * picks the model (Item_Alvo) either at random or from Lista_Alvos. It refuses a lesson no click
 * could win, then shows the model and the places and hides parts by mode. Place clicks and Ok go
 * through Confere_Resposta, which acts on RegrasMemoria::julga's verdict; the Operador verdict
 * hands the judgement to the two BtAcerto buttons. Lista_Alvos and passos_ last across starts
 * within one lesson, keyed to state().lessonStarts, and starts_ is checked after every wait that
 * runs events.
 */
#include "player/activities/memory/memo.h"

#include <QApplication>

#include <algorithm>

#include "common/util/colors.h"
#include "common/util/text_routines.h"
#include "player/activities/shared/controles.h"
#include "player/activities/shared/fonte.h"
#include "player/activities/shared/geometria.h"

namespace tavelo::player {
namespace {

// Twips: the form's and Frame3D2's width, and the tops of the places' pictures and texts inside
// Frame3D2.
constexpr double kLargura = 12000;
constexpr double kTopoLugar = 240, kTopoTextoLugar = 2400;

// A plain named container placed in twips; one holds the model, the other holds the places.
QWidget* faixa(QWidget* pai, const char* nome, double esquerda, double topo, double largura, double altura) {
  auto* f = new QWidget(pai);
  f->setObjectName(QLatin1String(nome));
  setTwipsGeometry(f, esquerda, topo, largura, altura);
  return f;
}

// Without a valid background, Base takes the fixed colour set here, so a reset also removes the
// green found mark that Confere_Resposta gives.
void corDoTexto(QWidget* caixa, const QColor& texto, const QColor& fundo = QColor()) {
  QPalette p = caixa->palette();
  p.setColor(QPalette::Text, texto);
  p.setColor(QPalette::Base, fundo.isValid() ? fundo : colorFromBgr(0x80000005LL));
  caixa->setPalette(p);
}

}  // namespace

// Index 0 is the model, in Frame3D1; places 1 to kLugares are first laid out as for five and are
// moved by each start to fit the actual count. tagLugar_ gets kLugares + 1 slots so its index is
// the place's.
Memo::Memo(ActivityContract& contrato) : FormaAtividade(contrato) {
  setObjectName(QStringLiteral("Memo"));
  setWindowTitle(QStringLiteral("Jogo da memória"));
  setFixedSize(twipsSize(kLargura, 8295));
  Frame3D1 = faixa(this, "Frame3D1", 4560, 120, 2295, 3135);
  Frame3D2 = faixa(this, "Frame3D2", 0, 3600, kLargura, 3135);
  QFont fonte(QStringLiteral("Arial"));
  fonte.setPointSize(18);
  fonte.setBold(true);
  tagLugar_ = QVector<QString>(RegrasMemoria::kLugares + 1);
  for (int k = 0; k <= RegrasMemoria::kLugares; ++k) {
    ImagemClicavel* p = k == 0 ? formImage(Frame3D1, arrayName(QStringLiteral("P"), 0), 120, 240, 2055, 2055)
                               : formImage(Frame3D2, arrayName(QStringLiteral("P"), k),
                                           RegrasMemoria::esquerdaDoLugar(k, 5), kTopoLugar, 2055, 2055);
    p->Index = k;
    connect(p, &ImagemClicavel::clicked, this, [this, k] { P_Click(k); });
    P.append(p);
    auto* t = new CaixaTexto(k == 0 ? static_cast<QWidget*>(this) : Frame3D2);
    t->setObjectName(arrayName(QStringLiteral("T"), k));
    if (k == 0) {
      setTwipsGeometry(t, 4680, 2580, 2115, 555);
    } else {
      setTwipsGeometry(t, RegrasMemoria::esquerdaDoLugar(k, 5), kTopoTextoLugar, 2055, 555);
    }
    t->setFont(fonte);
    t->setAlignment(Qt::AlignCenter);
    t->setReadOnly(true);
    corDoTexto(t, k == 0 ? QColor(0, 0, 192) : QColor(0, 0, 255));
    connect(t, &CaixaTexto::Click, this, [this, k] { T_Click(k); });
    // Focus records mark 11 on the model's text and 10 on a place's; the repaint is skipped for
    // variant 2's typing box.
    connect(t, &CaixaTexto::GotFocus, this, [this, k] {
      core().Grava_Marca(k == 0 ? 11 : 10);
      if (!(state().Atividade == 2 && k == 0)) update();
    });
    T.append(t);
  }
  // The typed answer in capitals, its font fitted, the caret at its end.
  connect(T[0], &QLineEdit::textChanged, this, [this](const QString& texto) {
    // mudandoTexto_ stops re-entry, since setText inside this handler fires textChanged again.
    if (mudandoTexto_ || state().Atividade != 2) return;
    mudandoTexto_ = true;
    const QString maiusculas = texto.toUpper();
    if (maiusculas != texto) T[0]->setText(maiusculas);
    Ajusta_Fonte(0);
    T[0]->setCursorPosition(static_cast<int>(T[0]->text().size()));
    mudandoTexto_ = false;
  });
  T[0]->raise();
  Anim = formImage(Frame3D1, QStringLiteral("Anim"), 0, 0, 1215, 975);
  Anim->hide();
  Anim2 = formImage(Frame3D2, QStringLiteral("Anim2"), 0, 0, 1215, 975);
  Anim2->hide();

  // Slot 0 is left null, so the buttons sit at 1 (right) and 2 (wrong), the indexes BtAcerto_Click
  // receives.
  BtAcerto = {nullptr};
  const QString sinais[] = {QString(), QStringLiteral("✔"), QStringLiteral("✘")};
  for (int i = 1; i <= 2; ++i) {
    QPushButton* b = formButton(this, arrayName(QStringLiteral("BtAcerto"), i), sinais[i],
                                i == 1 ? 9000 : 10200, 780, 1035, 1035, false);
    QFont f = b->font();
    f.setPointSize(28);
    b->setFont(f);
    connect(b, &QPushButton::clicked, this, [this, i] { BtAcerto_Click(i); });
    BtAcerto.append(b);
  }

  criaFaixa({.lugar = {0, 7200, 11895, 975}});
  connect(Ok, &QPushButton::clicked, this, &Memo::Ok_Click);
  connect(Limpa, &QPushButton::clicked, this, &Memo::Limpa_Click);
  connect(Help, &QPushButton::clicked, this, &Memo::Help_Click);

  TmrTempoVideo = new QTimer(this);
  TmrTempoVideo->setObjectName(QLatin1String(kTimerTempoVideo));
  TmrGravaMarcaVideo = new QTimer(this);
  TmrGravaMarcaVideo->setObjectName(QLatin1String(kTimerMarcaVideo));
  TmrGravaMarcaVideo->setInterval(2000);
  // The video timer ends the video through the services; the mark timer records mark 70 every 2 s.
  connect(TmrTempoVideo, &QTimer::timeout, this, [this] { services().Fim_Video(this); });
  // Unlike the pairing form, a video tick leaves Ocupado alone.
  connect(TmrGravaMarcaVideo, &QTimer::timeout, this, [this] { core().Grava_Marca(70); });
}

void Memo::Zera_Variaveis() {
  Item_Alvo = 0;
  Tempo_Exposicao = 0;
  Marca_Achado.clear();
}

// The flag is passed to setEnabled, so true enables. The loop covers the model and the places in
// use, from 0 to the item count capped at kLugares.
void Memo::Disabilita_Click(bool habilita) {
  for (int k = 0; k <= std::min<int>(state().N_Pecas, RegrasMemoria::kLugares); ++k) {
    T[k]->setEnabled(habilita);
    P[k]->setEnabled(habilita);
  }
}

double Memo::Ajusta_Fonte(int lugar) { return fitFont(T[lugar], T[lugar]->text(), 50, 8.5); }

// The text appears only when the text option is on, and the part read for both text and picture
// follows the mode through parteDosLugares.
void Memo::Mostra_Cartao(int lugar, int item, bool comTexto, bool comFigura) {
  const int parte = RegrasMemoria::parteDosLugares(state().Modo);
  T[lugar]->setText(comTexto && core().Opcao_Texto() ? services().Texto_Peca(item, parte) : QString());
  Ajusta_Fonte(lugar);
  if (comFigura) {
    int modo = 3;
    services().Mostra_Figura(P[lugar], Anim2, services().Figura_Peca(item, parte), modo);
  } else {
    P[lugar]->clear();
  }
}

// Tipo 1 gives the sound's file name, 2 and 3 figure parts 1 and 2, 4 text part 1, and any other
// value text part 2.
QString Memo::nomeDaLista(int tipo, int item) const {
  switch (tipo) {
    case 1: return Nome_Arquivo(services().Som_Peca(item, 1));
    case 2: return services().Figura_Peca(item, 1);
    case 3: return services().Figura_Peca(item, 2);
    case 4: return services().Texto_Peca(item, 1);
    default: return services().Texto_Peca(item, 2);
  }
}

// One field per item in the form nomeDaLista uses. For sound, the table's Som field is cut at its
// first "@" before its file name is taken, and an item missing from the table gives an empty name.
QStringList Memo::camposDaLista(int tipo) const {
  QStringList campos;
  const lesson::PieceTable& pecas = core().Aula().Pecas;
  for (int i = 1; i <= state().N_Pecas; ++i) {
    if (tipo == 1) {
      // The sound field names a file: its name is compared, not its folder.
      const QString som = pecas.contains(i, 1) ? pecas(i, 1).Som : QString();
      campos << Nome_Arquivo(som.section(QLatin1Char('@'), 0, 0));
    } else {
      campos << nomeDaLista(tipo, i);
    }
  }
  return campos;
}

// Tipo_Lista is chosen from what item 1 holds, and the lesson's stamp is kept so that a later
// lesson rebuilds the list.
void Memo::constroiLista() {
  Tipo_Lista = RegrasMemoria::tipoLista(services().Som_Peca(1, 1), services().Figura_Peca(1, 1),
                                        services().Figura_Peca(1, 2), services().Texto_Peca(1, 1));
  QStringList nomes;
  for (int i = 1; i <= state().N_Pecas; ++i) nomes << nomeDaLista(Tipo_Lista, i);
  Lista_Alvos = RegrasMemoria::montaLista(nomes);
  listaDaAula_ = state().lessonStarts;
}

// The start runs in three phases. First it reads the options and settles the items and the model.
// Next it refuses a lesson no answer can win. Last it shows, waits and hides, checking after each
// wait that this start still holds the form.
bool Memo::Inicia_Atividade() {
  const int inicio = ++starts_;
  hide();
  core().setTem_Video(false);
  core().setOcupado(true);
  // A list built for another lesson names that lesson's models.
  if (listaDaAula_ != state().lessonStarts) Lista_Alvos.clear();
  const int atividade = state().Atividade;
  const RegrasMemoria::Opcoes opcoes =
      RegrasMemoria::leOpcoes(services().Texto_Opcao(1), services().Texto_Opcao(2), services().Texto_Opcao(3),
                              services().Texto_Opcao(4));
  Tempo_Exposicao = opcoes.tempoExposicao;
  Marca_Achado = opcoes.marcaAchado;
  // A wide answer hides the model's picture area and stretches T[0] across the form.
  if (opcoes.respostaLarga) {
    Frame3D1->hide();
    setTwipsGeometry(T[0], 180, 2100, 11595, 1215);
  } else {
    Frame3D1->show();
    setTwipsGeometry(T[0], 4680, 2580, 2115, 555);
  }
  // Only variant 2 lets the pupil type into T[0].
  T[0]->setReadOnly(atividade != 2);

  const lesson::Aula& aula = core().Aula();
  const int iniciais = aula.Pecas_Iniciais.isDimensioned() ? aula.Pecas_Iniciais.ubound(1) : 0;
  const int atuais = aula.Pecas.isDimensioned() ? aula.Pecas.ubound(1) : 0;
  // Whether the initial items are put back depends on RegrasMemoria::restaura, given the variant
  // and both tables' upper bounds; the count then follows the restored table.
  if (aula.Pecas_Iniciais.isDimensioned() && RegrasMemoria::restaura(atividade, iniciais, atuais)) {
    services().Restaura_Pecas();
    core().setN_Pecas(static_cast<qint16>(iniciais));
  }

  if (atividade == 6) {
    const RegrasMemoria::Variante6 v = RegrasMemoria::variante6(state().N_Pecas);
    // A lesson without a place is refused through the core: the hub hears of it.
    if (!v.aceita) {
      core().setOcupado(false);
      return false;
    }
    // Variant 6 shuffles, swaps item 1 with v.trocaCom, places equals by the sub-mode's part, and
    // then cuts the count to v.nPecas.
    services().Embaralha_Pecas(2);
    services().Troca_Pecas(1, v.trocaCom);
    // Items beyond the five places are left out; the model's equals among
    // them take the places of others first.
    const int parte = std::clamp<int>(state().SubModo, 1, 5);
    for (const auto& [lugar, item] : RegrasMemoria::iguaisNosLugares(
             core().Aula().Pecas, state().N_Pecas, v, parte, [this](int n) { return core().Sorteia(n); }))
      services().Troca_Pecas(lugar, item);
    core().setN_Pecas(static_cast<qint16>(v.nPecas));
    Item_Alvo = v.itemAlvo;
  } else {
    services().Embaralha_Todas();
    // Variant 4 asks for the item marked "@": the places it keeps hold one.
    if (atividade == 4 && state().N_Pecas > RegrasMemoria::kLugares) {
      int marcado = 0;
      for (int i = 1; i <= state().N_Pecas && marcado == 0; ++i) {
        if (services().Opcao_Peca(i, 1).contains(QLatin1Char('@'))) marcado = i;
      }
      // A marked item beyond the places is swapped into place Sorteia(kLugares), so it stays after
      // the cut below.
      if (marcado > RegrasMemoria::kLugares)
        services().Troca_Pecas(marcado, core().Sorteia(RegrasMemoria::kLugares));
    }
    // Items beyond the places are trimmed from the table.
    if (state().N_Pecas > RegrasMemoria::kLugares)
      services().Redimensiona_Itens(RegrasMemoria::kLugares, &lesson::Aula::Pecas);
    // The list is built once per lesson, and the items are shuffled again afterwards.
    if (Lista_Alvos.isEmpty()) {
      constroiLista();
      services().Embaralha_Todas();
    }
    // A random model is picked first. List variants replace it with the position of the list's
    // next name among the current items' fields; variant 3 takes a nonzero lesson target instead.
    Item_Alvo = core().Sorteia(state().N_Pecas);
    if (RegrasMemoria::usaLista(atividade)) {
      QString nome = RegrasMemoria::tiraModelo(Lista_Alvos);
      Item_Alvo = RegrasMemoria::PosicaoVetor(nome, camposDaLista(Tipo_Lista));
    } else if (atividade == 3 && services().Peca_Alvo() != 0) {
      Item_Alvo = services().Peca_Alvo();
    }
  }
  // True when this start took the list's last model; passoCerto reads it to end the lesson.
  ultimoModelo_ = RegrasMemoria::usaLista(atividade) && Lista_Alvos.isEmpty();
  // Steps are counted across starts and reset once per lesson.
  if (passosDaAula_ != state().lessonStarts) {
    passosDaAula_ = state().lessonStarts;
    passos_ = 0;
  }
  const int n = std::min<int>(state().N_Pecas, RegrasMemoria::kLugares);
  // Every place is moved to esquerdaDoLugar(i, n), so the places in use are spread for their count
  // and the rest are hidden.
  for (int i = 1; i <= RegrasMemoria::kLugares; ++i) {
    const bool usado = i <= n;
    P[i]->setVisible(usado);
    T[i]->setVisible(usado);
    moveTwips(P[i], RegrasMemoria::esquerdaDoLugar(i, n), kTopoLugar);
    moveTwips(T[i], RegrasMemoria::esquerdaDoLugar(i, n), kTopoTextoLugar);
  }

  const RegrasMemoria::Tela tela = RegrasMemoria::tela(atividade);
  if (tela.okLimpa) {
    Ok->show();
    Limpa->show();
  }
  if (tela.escondeModelo) Frame3D1->hide();
  if (tela.subModoMinimo && state().SubModo == 0) core().setSubModo(1);
  if (tela.limitaSubModo) core().Limita_SubModo(tela.limitaSubModo);
  // A lesson whose places hold no right answer cannot be won: no place equal
  // to the model, no place marked "@", no model at all.
  if (RegrasMemoria::julgaCliques(atividade) || atividade == 2) {
    const lesson::PieceTable& pecas = core().Aula().Pecas;
    const int lugares = std::min<int>(state().N_Pecas, RegrasMemoria::kLugares);
    // Variant 2 needs only a model; the clicking variants need at least one place that lugarCerto
    // accepts.
    bool algum = atividade == 2 && Item_Alvo >= 1;
    for (int k = 1; k <= lugares && !algum; ++k)
      algum = RegrasMemoria::lugarCerto(atividade, k, Item_Alvo, state().SubModo, pecas);
    if (!algum) {
      core().setOcupado(false);
      return false;
    }
  }

  show();
  switch (RegrasMemoria::modelo(atividade)) {
    case RegrasMemoria::Modelo::ComTexto:
      if (opcoes.videoDoModelo) services().Mostra_Video(Item_Alvo, 1);
      services().Mostra_Texto_Peca(P[0], Anim, T[0], Item_Alvo, 1, false);
      Ajusta_Fonte(0);
      break;
    case RegrasMemoria::Modelo::SemTexto: services().Apresenta_Peca(P[0], Anim, Item_Alvo, 1, false); break;
    case RegrasMemoria::Modelo::Nenhum: break;
  }
  // The presentation waits with events running: the lesson may have gone meanwhile.
  if (!loaded() || starts_ != inicio) return true;
  // Places show either text part 1 alone or a full card (text and picture) of item i.
  for (int i = 1; i <= n; ++i) {
    if (RegrasMemoria::lugaresSoTexto(atividade)) {
      T[i]->setText(services().Texto_Peca(i, 1));
      Ajusta_Fonte(i);
    } else {
      Mostra_Cartao(i, i, true, true);
    }
  }

  const RegrasMemoria::Esconde e = RegrasMemoria::esconde(state().Modo);
  // Some hiding comes after an exposure wait of Tempo_Exposicao, and events run meanwhile.
  if (RegrasMemoria::espera(e)) {
    services().Espera(Tempo_Exposicao);
    if (!loaded() || starts_ != inicio) return true;
  }
  esconde(e);

  update();
  if (atividade == 2) focaDigitado();
  // A model video holds the form only while its timer runs (a marking run);
  // any other video leaves it free at once.
  if (!TmrTempoVideo->isActive()) core().setOcupado(false);
  core().Grava_Marca(1);
  return true;
}

// Acts only on the places in use, 1 to n.
void Memo::esconde(RegrasMemoria::Esconde e) {
  const int n = std::min<int>(state().N_Pecas, RegrasMemoria::kLugares);
  switch (e) {
    case RegrasMemoria::Esconde::TextoDoModelo: T[0]->clear(); break;
    case RegrasMemoria::Esconde::Modelo:
      T[0]->clear();
      P[0]->clear();
      break;
    case RegrasMemoria::Esconde::FigurasDosLugares:
      for (int i = 1; i <= n; ++i) P[i]->clear();
      break;
    case RegrasMemoria::Esconde::NumerosDosLugares:
      for (int i = 1; i <= n; ++i) T[i]->setText(QString::number(i));
      break;
    case RegrasMemoria::Esconde::AreaDoModelo: Frame3D1->hide(); break;
    case RegrasMemoria::Esconde::Nada: break;
  }
}

void Memo::focaDigitado() {
  T[0]->setFocus();
  T[0]->clear();
}

// Stopping both timers keeps a running video from acting on the next lesson. Colours, found tags,
// operator buttons and frame states all return to their starting values.
void Memo::resetControls() {
  TmrTempoVideo->stop();
  TmrGravaMarcaVideo->stop();
  for (int k = 0; k <= RegrasMemoria::kLugares; ++k) {
    P[k]->clear();
    P[k]->setEnabled(true);
    T[k]->clear();
    T[k]->setEnabled(true);
    corDoTexto(T[k], k == 0 ? QColor(0, 0, 192) : QColor(0, 0, 255));
    tagLugar_[k].clear();
  }
  for (int i = 1; i <= 2; ++i) BtAcerto[i]->hide();
  Frame3D1->setEnabled(true);
  Frame3D2->setEnabled(true);
  Ok->hide();
  Limpa->hide();
}

// A model click replays it and puts back the typed text, which the replay overwrites. In variant
// 2, place clicks only record mark 10.
void Memo::P_Click(int index) {
  if (state().Ocupado) return;
  if (index == 0) {
    core().Grava_Marca(11);
    // The model again (its video too, while one runs), its text kept.
    const QString texto = T[0]->text();
    services().Mostra_Texto_Peca(P[0], Anim, T[0], Item_Alvo, 1, state().Tem_Video);
    if (loaded()) T[0]->setText(texto);
    return;
  }
  core().Grava_Marca(10);
  if (state().Atividade != 2) Confere_Resposta(index);
}

// The model's text box never judges.
void Memo::T_Click(int index) {
  if (state().Ocupado || index <= 0) return;
  Confere_Resposta(index);
}

void Memo::Confere_Resposta(int index) {
  const lesson::PieceTable& pecas = core().Aula().Pecas;
  // The extra result is set on every click, before the verdict.
  core().setResultado_Extra(RegrasMemoria::resultadoExtra(index, pecas));
  const RegrasMemoria::Julgamento j = RegrasMemoria::julga(
      state().Atividade, index, Item_Alvo, state().SubModo, pecas, T[0]->text(), achado(index));
  using Resposta = RegrasMemoria::Resposta;
  switch (j.resposta) {
    case Resposta::Nada: return;
    case Resposta::JaAchado: QApplication::beep(); return;
    case Resposta::Erro:
      core().Erro();
      if (state().Atividade == 2 && loaded()) {
        T[0]->setFocus();
        T[0]->selectAll();
      }
      return;
    case Resposta::Explora: {
      // The busy flag is held while the exploration sound or text plays, so clicks in between are
      // ignored.
      BusyScope ocupado(core());
      if (j.parteDoSom > 0) {
        services().Toca_Som(services().Som_Peca(index, j.parteDoSom));
        services().Aguarda_Som();
      } else {
        services().Mostra_Texto_Peca(P[index], Anim2, T[index], index, 1, false);
      }
      return;
    }
    // Both frames are disabled and the two buttons shown, so only the operator's choice goes on.
    case Resposta::Operador:
      Frame3D1->setEnabled(false);
      Frame3D2->setEnabled(false);
      BtAcerto[1]->show();
      BtAcerto[2]->show();
      // Only the operator's buttons act until one is pressed.
      core().setOcupado(true);
      return;
    case Resposta::Acerto:
    case Resposta::ProximoPasso: break;
  }
  // The part-2 sound plays before the right answer counts; the lesson may end during it.
  if (j.somDaParte2 && core().Opcao_Som()) {
    BusyScope ocupado(core());
    services().Toca_Som(services().Som_Peca(index, 2));
    services().Aguarda_Som();
    if (!loaded()) return;
  }
  if (j.resposta == Resposta::ProximoPasso) {
    passoCerto();
    return;
  }
  // "S" hides a found place, "C" colours it green, and any other value leaves it as it is.
  if (state().Atividade == 6) {
    if (Marca_Achado == QLatin1String("S")) {
      P[index]->hide();
      T[index]->hide();
    } else if (Marca_Achado == QLatin1String("C")) {
      corDoTexto(T[index], QColor(0, 0, 255), QColor(0, 255, 0));
    }
    // Found is found, with or without a mark to show it: found again it would
    // count twice in the teacher's report.
    tagLugar_[index] = QStringLiteral("Ok");
  }
  core().Acerto(true);
  if (j.desabilita && loaded()) Disabilita_Click(false);
  // Variant 3 asks for the one equal item; variant 6 for every place equal to
  // the model.
  if (loaded() && (state().Atividade == 3 || todosAchados())) core().Tarefa_Cumprida();
}

// Finished when no unfound place is one that lugarCerto accepts; outside variant 6 this is always
// false.
bool Memo::todosAchados() const {
  if (state().Atividade != 6) return false;
  const lesson::PieceTable& pecas = core().Aula().Pecas;
  const int lugares = std::min<int>(state().N_Pecas, RegrasMemoria::kLugares);
  for (int k = 1; k <= lugares; ++k) {
    if (!achado(k) && RegrasMemoria::lugarCerto(6, k, Item_Alvo, state().SubModo, pecas)) return false;
  }
  return true;
}

// For example, in variant 4 with 5 items, steps 1 to 4 call Proximo_Passo and the fifth ends the
// lesson.
void Memo::passoCerto() {
  ++passos_;
  // The lesson's last model found (every model of the list, or in variant 4
  // as many steps as the lesson has items) ends the lesson whatever the
  // rewards; any other right answer brings the next model.
  const bool ultimo = RegrasMemoria::usaLista(state().Atividade) ? ultimoModelo_ : passos_ >= state().N_Pecas;
  if (!ultimo) {
    core().Proximo_Passo();
    return;
  }
  core().Acerto(true);
  core().Tarefa_Cumprida();
}

// There is no Ocupado check here because the Operador verdict set it; this method clears it after
// either choice.
void Memo::BtAcerto_Click(int index) {
  Frame3D1->setEnabled(true);
  Frame3D2->setEnabled(true);
  BtAcerto[1]->hide();
  BtAcerto[2]->hide();
  if (index == 1) {
    passoCerto();
  } else {
    core().Erro();
    if (loaded()) {
      T[0]->setFocus();
      T[0]->selectAll();
    }
  }
  core().setOcupado(false);
}

void Memo::Ok_Click() {
  if (state().Ocupado) return;
  core().Grava_Marca(12);
  if (state().Atividade == 2) Confere_Resposta(0);
}

void Memo::Limpa_Click() {
  if (state().Ocupado || state().Atividade != 2) return;
  T[0]->clear();
  T[0]->setFocus();
}

void Memo::Help_Click() {
  if (!state().Ocupado) core().Ajuda();
}

// codigo is never set to 0 here, so these keys also reach whatever handles them next.
void Memo::ownKey(int& codigo) {
  switch (codigo) {
    case 13: Ok_Click(); break;
    case 27: Limpa_Click(); break;
    case 112: Help_Click(); break;
    default: break;
  }
}

}  // namespace tavelo::player
