// The steering game's editor: the fields of the lesson's pieces on the
// authoring frame, filled at the start without writing anything, and every
// later edit written at once into the working copy.
#include <QFileInfo>
#include <QPixmap>

#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "player/activities/shared/geometria.h"
#include "player/activities/spatial/authoring/campos.h"
#include "player/activities/spatial/authoring/resposta_seletor.h"
#include "player/activities/steering/regras_v_game.h"
#include "player/activities/steering/v_game.h"

namespace tavelo::player {

// Builds the authoring frame once: the lesson's own fields, the three contour and score rows, the
// six piece rows and the six menus, with their handlers. Every text handler first tests
// quadro->preenchendo(), so the fill in preencheEditor writes nothing into the working copy and
// only later edits reach quadro->edicao().
void V_Game::criaEditor() {
  quadro = new QuadroMontagem(this, core(), autoria_, QStringLiteral("Cmd_ListaFig"), {QStringLiteral("1")});
  // A lesson the start would refuse in one of the list's modes is not stored:
  // the same words say why.
  quadro->recusaGravar = [this](const lesson::OneBasedArray<lesson::ModoAula>& modos) {
    // The check reads the editor's working copy, so a save is judged by what the editor holds now,
    // not by the lesson being played.
    const lesson::PieceTable& pecas = quadro->copia();
    // Each mode in the list is tried with its own mode code and the copy's upper bound in the
    // first dimension; the first non-empty refusal text ends the loop and becomes the reason the
    // save is refused.
    for (const lesson::ModoAula& m : modos) {
      const QString r = RegrasVGame::recusa(RegrasVGame::licaoDe(pecas, m.CodModo, pecas.ubound(1)));
      if (!r.isEmpty()) return r;
    }
    // An empty text means no mode refused, so the lesson may be stored.
    return QString();
  };
  QGroupBox* f = quadro->Frm_Montagem;
  // The y that linhasDeCampo returns places the continuous-sound choice below the four file rows.
  const double y = linhasDeCampo(
      f, {{"Figura de Fundo:", "Txt_Fundo", "Cmd_FigFundo", &Txt_Fundo, &Cmd_FigFundo},
          {"Figura Final:", "Txt_FigFinal", "Cmd_FigFinal", &Txt_FigFinal, &Cmd_FigFinal},
          {"Som Inicial:", "Txt_SomInicial", "Cmd_SomInicial", &Txt_SomInicial, &Cmd_SomInicial},
          {"Som Final:", "Txt_SomFinal", "Cmd_SomFinal", &Txt_SomFinal, &Cmd_SomFinal}});
  // The chosen index is stored as the value of piece (1, 1): 0 for "Sim", 1 for "Não".
  CmbSomC = escolhaDeCampo(f, QStringLiteral("Som Contínuo:"), QStringLiteral("CmbSomC"), y,
                           {QStringLiteral("Sim"), QStringLiteral("Não")});

  rotuloDeCampo(f, QStringLiteral("Contornos:"), 7680, 330, 1455);
  rotuloDeCampo(f, QStringLiteral("Pontuações:"), 7680, 1950, 1455);
  numeraDe1(3, Txt_Contorno, TxtPontua, Cmd_Contorno);
  for (int k = 1; k <= 3; ++k) {
    // Contour rows sit 420 twips apart: k = 1, 2, 3 gives y = 600, 1020, 1440.
    const double y = 600 + (k - 1) * 420;
    Txt_Contorno[k] = caixaDeTexto(f, arrayName(QStringLiteral("Txt_Contorno"), k), 7680, y, 2700);
    Cmd_Contorno[k] = formButton(f, arrayName(QStringLiteral("Cmd_Contorno"), k),
                                 QStringLiteral("C %1").arg(k), 10440, y, 615, 315);
    // The score boxes share one line near y 2250, 1140 twips apart: a label at x = 7680, 8820,
    // 9960, each 375 wide, with its box right after it.
    const double x = 7680 + (k - 1) * 1140;
    rotuloDeCampo(f, QStringLiteral("P-%1").arg(k), x, 2280, 375);
    TxtPontua[k] = caixaDeTexto(f, arrayName(QStringLiteral("TxtPontua"), k), x + 375, 2250, 690);
    connect(Cmd_Contorno[k], &QPushButton::clicked, this, [this, k] { Cmd_Contorno_Click(k); });
    connect(Txt_Contorno[k], &QLineEdit::textChanged, this, [this, k](const QString& t) {
      // Contours and scores are kept on table row 1, in columns 1 to 3, the same row that holds
      // the background and final figures.
      if (!quadro->preenchendo()) quadro->edicao().contorno(1, k, t, true);
    });
    connect(TxtPontua[k], &QLineEdit::textChanged, this, [this, k](const QString& t) {
      if (!quadro->preenchendo()) quadro->edicao().texto(1, k, t, true);
    });
  }

  criaCamposDasPecas(quadro->Frm_Peca, 3720, 2220, QStringLiteral("FigPç"), QStringLiteral("SomPç"),
                     QStringLiteral("Tempo:"), {Txt_FigPc, Cmd_FigPc, Txt_SomPc, Cmd_SomPc, Txt_Velocidade});
  // Each piece row starts locked, with no sound button and a read-only time box reading "Tempo". A
  // figure unlocks it, through Txt_FigPc_Change or DesbloqueiaPeca.
  for (int k = 1; k <= 6; ++k) {
    Cmd_SomPc[k]->setEnabled(false);
    Txt_Velocidade[k]->setText(QStringLiteral("Tempo"));
    Txt_Velocidade[k]->setReadOnly(true);

    connect(Txt_FigPc[k], &QLineEdit::textChanged, this, [this, k] { Txt_FigPc_Change(k); });
    connect(Txt_Velocidade[k], &QLineEdit::textChanged, this, [this, k](const QString& t) {
      // Editor piece k is table row k + 1, because row 1 holds the lesson's own fields. The time
      // text goes to column 1.
      if (!quadro->preenchendo()) quadro->edicao().texto(k + 1, 1, t);
    });
    // Peca_Atual is set on press as well as on click, so it names this row from the moment the
    // button goes down.
    connect(Cmd_FigPc[k], &QPushButton::pressed, this, [this, k] { Peca_Atual = k; });
    connect(Cmd_FigPc[k], &QPushButton::clicked, this, [this, k] {
      Peca_Atual = k;
      // The time box stays locked while the menu is open. The menu's aboutToHide handler unlocks
      // it again only if the row ends up with a figure.
      Txt_Velocidade[k]->setReadOnly(true);
      QuadroMontagem::abre(mnFigPcs);
    });
    abreMenuDaPeca(Cmd_SomPc[k], &Peca_Atual, k, &mnSomPcs);
    abreMenuDaPeca(Txt_FigPc[k], &Peca_Atual, k, &mnFigPcs);
    abreMenuDaPeca(Txt_SomPc[k], &Peca_Atual, k, &mnSomPcs);
  }

  // The field menus.
  mnFigFundo = quadro->criaMenu(
      QStringLiteral("mnFigFundo"), QStringLiteral("Figura Fundo"),
      {QStringLiteral("mnInsereFundo"), QStringLiteral("mnApagaFundo"), QStringLiteral("mnCancelaFigFundo")},
      [this](int item) {
        // Item 0 takes the picker's answer from the clipboard and shows its name only when it was
        // accepted.
        if (item == 0) {
          const QString nome = RetClip(1, 1);
          if (!nome.isEmpty()) Txt_Fundo->setText(nome);
          // The clipboard is cleared whether the answer was accepted or refused, so a later insert
          // cannot read the same answer again.
          QuadroMontagem::limpaClipboard();
          // After an insert only the background preview is redrawn. After a delete both previews
          // are redrawn, since either one may have shown the removed figure.
          quadro->mostraVisualizacao(0);
        } else if (Txt_Fundo->text().isEmpty()) {
          MsgBox(QStringLiteral("Não há nenhuma figura inserida!"), vbOKOnly + vbInformation);
        } else {
          quadro->edicao().apagaFigura(1, 1, false);
          Txt_Fundo->clear();
          quadro->mostraVisualizacao(0);
          quadro->mostraVisualizacao(1);
        }
      });
  mnFigFinal = quadro->criaMenu(
      QStringLiteral("mnFigFinal"), QStringLiteral("Figura Final"),
      {QStringLiteral("mnInsereFinal"), QStringLiteral("mnApagaFinal"), QStringLiteral("mnCancelaFigFinal")},
      [this](int item) {
        if (item == 0) {
          const QString nome = RetClip(1, 2);
          if (!nome.isEmpty()) Txt_FigFinal->setText(nome);
          QuadroMontagem::limpaClipboard();
          quadro->mostraVisualizacao(1);
        } else if (Txt_FigFinal->text().isEmpty()) {
          MsgBox(QStringLiteral("Não há nenhuma figura inserida!"), vbOKOnly + vbInformation);
        } else {
          quadro->edicao().apagaFigura(1, 2, false);
          Txt_FigFinal->clear();
          quadro->mostraVisualizacao(1);
          quadro->mostraVisualizacao(0);
        }
      });
  // Builds both lesson-sound menus the same way. j picks column 1 of row 1 for the initial sound
  // and column 2 for the final sound.
  const auto menuDeSom = [this](const QString& nome, const QString& titulo, const QStringList& itens,
                                QLineEdit* caixaSom, int j) {
    return quadro->criaMenu(nome, titulo, itens, [this, caixaSom, j](int item) {
      if (item == 0) {
        const QString som = RetWav(1, j);
        if (!som.isEmpty()) caixaSom->setText(som);
        QuadroMontagem::limpaClipboard();
      } else if (caixaSom->text().isEmpty()) {
        MsgBox(QStringLiteral("Não há nenhuma Som inserido!"), vbOKOnly + vbInformation);
      } else {
        quadro->edicao().apagaSom(1, j);
        caixaSom->clear();
      }
    });
  };
  mnSomInic = menuDeSom(QStringLiteral("mnSomInic"), QStringLiteral("Som Inicial"),
                        {QStringLiteral("mnInsereSomInic"), QStringLiteral("mnApagaSomInic"),
                         QStringLiteral("mnCancelaSomInicial")},
                        Txt_SomInicial, 1);
  mnSomFim = menuDeSom(QStringLiteral("mnSomFim"), QStringLiteral("Som Final"),
                       {QStringLiteral("mnInsereSomFim"), QStringLiteral("mnApagaSomFim"),
                        QStringLiteral("mnCancelaSomFinal")},
                       Txt_SomFinal, 2);
  mnFigPcs = quadro->criaMenu(
      QStringLiteral("mnFigPçs"), QStringLiteral("Figura Peças"),
      {QStringLiteral("mnInsereFigPçs"), QStringLiteral("mnApagaFigPçs"), QStringLiteral("mnCancelaFigPçs")},
      [this](int item) { menuFigPcs(item); });
  // A closed menu leaves the piece's time box as its figure says, chosen or not.
  connect(mnFigPcs, &QMenu::aboutToHide, this, [this] {
    if (Peca_Atual >= 1 && Peca_Atual <= 6)
      Txt_Velocidade[Peca_Atual]->setReadOnly(Txt_FigPc[Peca_Atual]->text().isEmpty());
  });
  mnSomPcs = quadro->criaMenu(
      QStringLiteral("mnSomPçs"), QStringLiteral("Som Peças"),
      {QStringLiteral("mnInsereSomPçs"), QStringLiteral("nmApagaSomPçs"), QStringLiteral("mnCancelaSomPçs")},
      [this](int item) { menuSomPcs(item); });

  // The button makes the box read-only and opens the menu, and a context-menu request on the box
  // opens it too. m points at the member, so the menu is read only when the event arrives.
  const auto abreCom = [this](QPushButton* b, QLineEdit* c, QMenu** m) {
    connect(b, &QPushButton::clicked, this, [c, m] {
      c->setReadOnly(true);
      QuadroMontagem::abre(*m);
    });
    connect(c, &QWidget::customContextMenuRequested, this, [m] { QuadroMontagem::abre(*m); });
  };
  abreCom(Cmd_FigFundo, Txt_Fundo, &mnFigFundo);
  abreCom(Cmd_FigFinal, Txt_FigFinal, &mnFigFinal);
  abreCom(Cmd_SomInicial, Txt_SomInicial, &mnSomInic);
  abreCom(Cmd_SomFinal, Txt_SomFinal, &mnSomFim);
  connect(CmbSomC, &QComboBox::activated, this,
          [this](int i) { quadro->edicao().valor(1, 1, static_cast<qint16>(i)); });

  quadro->dispoeControlesDeFora();
  // The frame's preview choice is drawn on the field P through Cmb_Visualiza_Click.
  connect(quadro, &QuadroMontagem::visualiza, this, &V_Game::Cmb_Visualiza_Click);
}

void V_Game::preencheEditor() {
  // p is held for the whole fill, so that the text handlers see the fill under way while the
  // fields are set from the lesson.
  QuadroMontagem::Preenchimento p(*quadro);
  PlayerServices& s = services();
  preencheCamposDaLicao({Txt_Fundo, Txt_FigFinal, Txt_SomInicial, Txt_SomFinal, CmbSomC}, s);
  for (int k = 1; k <= 3; ++k) {
    Txt_Contorno[k]->setText(s.Poligono_Peca(1, k));
    TxtPontua[k]->setText(s.Texto_Peca(1, k));
  }
  for (int k = 1; k <= 6; ++k) {
    Txt_FigPc[k]->setText(nomeMostrado(s.Caminho_Figura_Peca(k + 1, 1)));
    Txt_FigPc_Change(k);  // the picture and the locks, even when the text did not change
    Txt_SomPc[k]->setText(nomeMostrado(s.Som_Peca(k + 1, 1)));
    Txt_Velocidade[k]->setText(s.Texto_Peca(k + 1, 1));
    if (!Txt_FigPc[k]->text().isEmpty()) DesbloqueiaPeca(k);
    // All six piece labels C(1) to C(6) get a box frame and are shown, including those without a
    // picture.
    C[k]->setFrameShape(QFrame::Box);
    C[k]->show();
  }
}

// Loads piece k's picture into C[k] from the core figure path of its name. An empty name, or a
// name that gives no path, clears the label. The sound button and the time box follow only whether
// the name is empty, not whether a file was found.
void V_Game::Txt_FigPc_Change(int k) {
  const QString nome = Txt_FigPc[k]->text();
  const QString arquivo = nome.isEmpty() ? QString() : services().Caminho_Figura_Nucleo(nome);
  if (arquivo.isEmpty()) {
    C[k]->clear();
  } else {
    C[k]->setPixmap(QPixmap(nativePath(arquivo)));
  }
  Cmd_SomPc[k]->setEnabled(!nome.isEmpty());
  Txt_Velocidade[k]->setReadOnly(nome.isEmpty());
}

void V_Game::DesbloqueiaPeca(int k) {
  Cmd_SomPc[k]->setEnabled(true);
  Txt_Velocidade[k]->setReadOnly(false);
}

// Returns row k to its locked state: the time text and the sound are cleared both in the boxes and
// in the working copy's row k + 1.
void V_Game::BloqueiaEdicao(int k) {
  Txt_Velocidade[k]->setReadOnly(true);
  Txt_Velocidade[k]->clear();
  quadro->edicao().texto(k + 1, 1, QString());
  Cmd_SomPc[k]->setEnabled(false);
  Txt_SomPc[k]->clear();
  quadro->edicao().apagaSom(k + 1, 1);
}

// i is the table row, so the piece's label is C[i - 1]. Deleting the figure also locks the row and
// drops its time and sound.
void V_Game::Apaga_Fig(QLineEdit* c, int i, int j) {
  c->clear();
  if (i - 1 >= 1 && i - 1 <= 6) C[i - 1]->clear();
  quadro->edicao().apagaFigura(i, j, true);
  BloqueiaEdicao(i - 1);
}

void V_Game::ApagaSom(QLineEdit* c, int i, int j) {
  c->clear();
  quadro->edicao().apagaSom(i, j);
}

// The accepted figure is written into the working copy before its name is returned, so callers
// only have to show the name.
QString V_Game::RetClip(int i, int j) {
  const std::optional<RespostaSeletor> r = player::RetClip(QuadroMontagem::clipboard());
  if (!r) {
    MsgBox(figuraInvalida(), vbOKOnly + vbInformation);
    return QString();
  }
  quadro->edicao().figura(i, j, *r);
  return r->nome;
}

QString V_Game::RetWav(int i, int j) {
  const std::optional<RespostaSeletor> r = player::RetWav(QuadroMontagem::clipboard());
  if (!r) {
    MsgBox(somInvalido(), vbOKOnly + vbInformation);
    return QString();
  }
  quadro->edicao().som(i, j, *r);
  return r->nome;
}

void V_Game::menuFigPcs(int item) {
  const int k = Peca_Atual;
  // Peca_Atual outside 1 to 6, as before any piece button was used, makes the menu do nothing.
  if (k < 1 || k > 6) return;
  if (item == 0) {
    // A refused answer leaves the box, the picture and the locks as they were.
    const QString nome = RetClip(k + 1, 1);
    if (!nome.isEmpty()) Txt_FigPc[k]->setText(nome);
    QuadroMontagem::limpaClipboard();
  } else {
    Apaga_Fig(Txt_FigPc[k], k + 1, 1);
  }
}

void V_Game::menuSomPcs(int item) {
  const int k = Peca_Atual;
  if (k < 1 || k > 6) return;
  if (item == 0) {
    const QString nome = RetWav(k + 1, 1);
    if (!nome.isEmpty()) Txt_SomPc[k]->setText(nome);
    QuadroMontagem::limpaClipboard();
  } else {
    ApagaSom(Txt_SomPc[k], k + 1, 1);
  }
}

// rodaContorno is given the background's name. An empty result leaves the box and the working copy
// as they were.
void V_Game::Cmd_Contorno_Click(int k) {
  const std::optional<QString> contorno = quadro->rodaContorno(Txt_Fundo->text());
  if (!contorno) return;
  Txt_Contorno[k]->setText(*contorno);
  // The box's handler stores it; the same text again is stored all the same.
  quadro->edicao().contorno(1, k, *contorno, true);
}

void V_Game::Cmb_Visualiza_Click(int indice) {
  // Index 0 shows the background figure on the field P; any other index shows the final figure.
  mostraFiguraDoNome(P, services(), indice == 0 ? Txt_Fundo->text() : Txt_FigFinal->text());
}

}  // namespace tavelo::player
