// The path's editor: the lesson's background, final and scale figures, its
// sounds, the questions of variants 2 and 3 with their right answers, and each
// piece's figure, sound, speed, progress maximum and path. The fields are
// filled at the start without writing anything; every later edit goes at once
// into the working copy.
#include <QPixmap>

#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "player/activities/path/percurso.h"
#include "player/activities/shared/geometria.h"
#include "player/activities/spatial/authoring/campos.h"
#include "player/activities/spatial/authoring/resposta_seletor.h"
#include "player/activities/spatial/numbers.h"

namespace tavelo::player {

namespace {

// Builds a menu's three item names in the order the handlers below rely on: action 0 is Insere,
// any other action is Apaga; the third name defaults to "mnCancela" plus the field unless one is
// given.
QStringList itensDoMenu(const QString& campo, const QString& cancela = QString()) {
  return {QStringLiteral("mnInsere") + campo, QStringLiteral("mnApaga") + campo,
          cancela.isEmpty() ? QStringLiteral("mnCancela") + campo : cancela};
}

}  // namespace

// Builds the editor's widgets on the frames of quadro and wires each one to write at once into the
// working copy (quadro->edicao()); handlers fed by textChanged skip the write while
// quadro->preenchendo() holds, so filling the fields writes nothing.
void Percurso::criaEditor() {
  // The variant list offers only the texts "1", "2" and "3".
  quadro = new QuadroMontagem(this, core(), autoria_, QStringLiteral("Cmd_Lista"),
                              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  // Declining to save drops the extra result the core holds.
  quadro->aoNaoGravar = [this] { core().setResultado_Extra(QString()); };
  // A lesson the start would refuse is not stored: the same words say why,
  // for the variant of the modes the list holds.
  quadro->recusaGravar = [this](const lesson::OneBasedArray<lesson::ModoAula>& modos) {
    // Each mode in the list is checked against the working copy's pieces, with the copy's upper
    // bound passed as the piece count; the first non-empty reason is returned, and an empty text
    // lets the save go ahead.
    const lesson::PieceTable& pecas = quadro->copia();
    for (const lesson::ModoAula& m : modos) {
      const QString r = recusaDe(pecas, m.CodAtividade, pecas.ubound(1));
      if (!r.isEmpty()) return r;
    }
    return QString();
  };
  QGroupBox* f = quadro->Frm_Montagem;
  // linhasDeCampo returns the y below its five rows; the two choice boxes are placed from there,
  // 390 twips apart.
  const double y = linhasDeCampo(
      f, {{"Figura de Fundo:", "Txt_Fundo", "Cmd_Fundo", &Txt_Fundo, &Cmd_Fundo},
          {"Figura Final:", "Txt_Final", "Cmd_Final", &Txt_Final, &Cmd_Final},
          {"Som Inicial:", "Txt_SomInicial", "Cmd_SomInicial", &Txt_SomInicial, &Cmd_SomInicial},
          {"Som Final:", "Txt_SomFinal", "Cmd_SomFinal", &Txt_SomFinal, &Cmd_SomFinal},
          {"Figura Escala:", "Txt_FigEscala", "Cmd_FigEscala", &Txt_FigEscala, &Cmd_FigEscala}});
  // The index is what gets stored (see the activated handler below), so "Sim" is stored as 0 and
  // "Não" as 1.
  CmbSomC = escolhaDeCampo(f, QStringLiteral("Som Contínuo:"), QStringLiteral("CmbSomC"), y,
                           {QStringLiteral("Sim"), QStringLiteral("Não")});
  // Index 0 is "Não" and 1 is "Sim"; the item text itself is stored as text of item 1 part 3,
  // which preencheEditor reads back through direcoesDoTexto.
  Cmb_Direc = escolhaDeCampo(f, QStringLiteral("Direções:"), QStringLiteral("Cmb_Direc"), y + 390,
                             {QStringLiteral("Não"), QStringLiteral("Sim")});

  // The question vectors are then used with indices 1 and 2 only.
  numeraDe1(2, Lbl_Pergunta, Lbl_Certa, Txt_Pergunta, Txt_ContCerto, Cmd_Pergunta, Cmd_Certo, Cmb_Certa);
  for (int q = 1; q <= 2; ++q) {
    // Each question's block sits 1170 twips below the previous one: question 1 at 330, question 2
    // at 1500.
    const double base = 330 + (q - 1) * 1170;
    Lbl_Pergunta[q] = rotuloDeCampo(f, QStringLiteral("Pergunta %1:").arg(q), 7680, base, 1215);
    Lbl_Pergunta[q]->setObjectName(arrayName(QStringLiteral("Lbl_Pergunta"), q));
    Txt_Pergunta[q] = caixaDeNome(f, arrayName(QStringLiteral("Txt_Pergunta"), q), 8940, base - 30, 1455);
    Cmd_Pergunta[q] = botaoDeMenu(f, arrayName(QStringLiteral("Cmd_Pergunta"), q), 10440, base - 30);
    Lbl_Certa[q] = rotuloDeCampo(f, QStringLiteral("Peça Certa:"), 7680, base + 390, 1215);
    Lbl_Certa[q]->setObjectName(arrayName(QStringLiteral("Lbl_Certa"), q));
    // Cmb_Certa and Txt_ContCerto share the same place: only one of them shows, the combo in
    // variant 2 and the area box with its button otherwise.
    Cmb_Certa[q] = new QComboBox(f);
    Cmb_Certa[q]->setObjectName(arrayName(QStringLiteral("Cmb_Certa"), q));
    setTwipsGeometry(Cmb_Certa[q], 8940, base + 360, 855, 330);
    for (int k = 1; k <= 6; ++k) Cmb_Certa[q]->addItem(QString::number(k));
    Txt_ContCerto[q] = caixaDeTexto(f, arrayName(QStringLiteral("Txt_ContCerto"), q), 8940, base + 360, 1455);
    Cmd_Certo[q] = formButton(f, arrayName(QStringLiteral("Cmd_Certo"), q), QStringLiteral("C"), 10440,
                              base + 360, 375, 315);
    // Every question widget starts hidden; mostraPerguntas shows the ones that fit the chosen
    // variant.
    for (QWidget* w : {static_cast<QWidget*>(Lbl_Pergunta[q]), static_cast<QWidget*>(Txt_Pergunta[q]),
                       static_cast<QWidget*>(Cmd_Pergunta[q]), static_cast<QWidget*>(Lbl_Certa[q]),
                       static_cast<QWidget*>(Cmb_Certa[q]), static_cast<QWidget*>(Txt_ContCerto[q]),
                       static_cast<QWidget*>(Cmd_Certo[q])})
      w->hide();
    // activated fires only on the user's choice, so no filling guard is needed; the piece number
    // is stored as the text of item 1 part 3+q (4 or 5), and only when the variant's leading
    // number is above 1.
    connect(Cmb_Certa[q], &QComboBox::activated, this, [this, q] {
      if (spatial::numberAtStart(quadro->Cmb_Atividade->currentText()) > 1)
        quadro->edicao().texto(1, 3 + q, Cmb_Certa[q]->currentText());
    });
    // textChanged also fires on setText during filling, hence the guard.
    connect(Txt_ContCerto[q], &QLineEdit::textChanged, this, [this, q](const QString& t) {
      if (!quadro->preenchendo()) quadro->edicao().contorno(1, 3 + q, t);
    });
    connect(Cmd_Certo[q], &QPushButton::clicked, this, [this, q] { Cmd_Certo_Click(q); });
  }

  // The six piece frames get their figure, sound and speed fields; piece k is stored as item k+1,
  // because item 1 holds the lesson's own figures, sounds and questions.
  criaCamposDasPecas(quadro->Frm_Peca, 2880, 3030, QStringLiteral("FigPeca"), QStringLiteral("SomPeca"),
                     QStringLiteral("Vel.:"),
                     {Txt_FigPeca, Cmd_FigPeca, Txt_SomPeca, Cmd_SomPeca, Txt_Velocidade});
  numeraDe1(6, Txt_Contorno, Txt_Tamanho, Cmd_Contorno);
  for (int k = 1; k <= 6; ++k) {
    QGroupBox* p = quadro->Frm_Peca[k];
    rotuloDeCampo(p, QStringLiteral("Tamanho:"), 120, 1980, 840);
    Txt_Tamanho[k] = caixaDeTexto(p, arrayName(QStringLiteral("Txt_Tamanho"), k), 960, 1950, 735);
    rotuloDeCampo(p, QStringLiteral("Caminho:"), 120, 2370, 1575);
    Txt_Contorno[k] = caixaDeTexto(p, arrayName(QStringLiteral("Txt_Contorno"), k), 120, 2610, 1200);
    Cmd_Contorno[k] = formButton(p, arrayName(QStringLiteral("Cmd_Contorno"), k), QStringLiteral("C"), 1380,
                                 2610, 315, 315);

    // Speed goes into text part 1, the path into contour part 1 and the size into text part 2 of
    // the piece's item.
    connect(Txt_Velocidade[k], &QLineEdit::textChanged, this, [this, k](const QString& t) {
      if (!quadro->preenchendo()) quadro->edicao().texto(k + 1, 1, t);
    });
    connect(Txt_Contorno[k], &QLineEdit::textChanged, this, [this, k](const QString& t) {
      if (!quadro->preenchendo()) quadro->edicao().contorno(k + 1, 1, t);
    });
    connect(Txt_Tamanho[k], &QLineEdit::textChanged, this, [this, k](const QString& t) {
      if (!quadro->preenchendo()) quadro->edicao().texto(k + 1, 2, t, true);
    });
    connect(Cmd_Contorno[k], &QPushButton::clicked, this, [this, k] { Cmd_Contorno_Click(k); });
    // Opening a piece's button records k in Peca_Atual, which the shared piece menus read; the
    // menu member's address is passed because the menu itself is only created further down.
    abreMenuDaPeca(Cmd_FigPeca[k], &Peca_Atual, k, &mnFigPeca);
    abreMenuDaPeca(Cmd_SomPeca[k], &Peca_Atual, k, &mnSomPeca);
  }

  // The menus: Insere takes the picker's answer, Apaga empties the field.
  const auto menu = [this](const QString& nome, const QString& titulo, const QStringList& itens,
                           QLineEdit* caixa, int item, int parte, int tipo,
                           const std::function<void(bool)>& depois) {
    // Action 0 inserts and hands depois whether the picker's answer was taken; any other action
    // deletes, as a figure for kind 1 and as a sound otherwise.
    return quadro->criaMenu(nome, titulo, itens, [this, caixa, item, parte, tipo, depois](int acao) {
      if (acao == 0) {
        const bool tomou = InsereFigSom(caixa, item, parte, tipo);
        if (depois) depois(tomou);
      } else if (tipo == 1) {
        ApagaFigura(caixa, item, parte);
      } else {
        ApagaSom(caixa, item, parte);
      }
    });
  };
  // The background figure is item 1 part 1 and the final figure is item 1 part 2; the two sound
  // menus below use parts 1 and 2 of item 1 with kind 2.
  mnFiguraFundo = menu(QStringLiteral("mnFiguraFundo"), QStringLiteral("Figura Fundo"),
                       itensDoMenu(QStringLiteral("FiguraFundo")), Txt_Fundo, 1, 1, 1, {});
  mnFiguraFinal = menu(QStringLiteral("mnFiguraFinal"), QStringLiteral("Figura Final"),
                       itensDoMenu(QStringLiteral("FiguraFinal")), Txt_Final, 1, 2, 1, {});
  mnSomInic = menu(QStringLiteral("mnSomInic"), QStringLiteral("Som Inicial"),
                   {QStringLiteral("mnInsereSomInic"), QStringLiteral("mnApagaSomInic"),
                    QStringLiteral("mnCancelaSomInicial")},
                   Txt_SomInicial, 1, 1, 2, {});
  mnSomFim = menu(QStringLiteral("mnSomFim"), QStringLiteral("Som Final"),
                  {QStringLiteral("mnInsereSomFim"), QStringLiteral("mnApagaSomFim"),
                   QStringLiteral("mnCancelaSomFinal")},
                  Txt_SomFinal, 1, 2, 2, {});
  // The scale figure is item 1 part 3 and is mirrored in Img_Escala; it is drawn only when the
  // insert was taken, and the picture is cleared on delete.
  mnFigEscala = quadro->criaMenu(QStringLiteral("mnFigEscala"), QStringLiteral("Figura Escala"),
                                 itensDoMenu(QStringLiteral("FigEscala")), [this](int acao) {
                                   if (acao == 0) {
                                     if (InsereFigSom(Txt_FigEscala, 1, 3, 1))
                                       mostraFigura(Img_Escala, Txt_FigEscala->text());
                                   } else {
                                     ApagaFigura(Txt_FigEscala, 1, 3);
                                     Img_Escala->clear();
                                   }
                                 });
  // Sized 3 so that q can index it directly as 1 and 2.
  QVector<QMenu*> perguntas(3);
  for (int q = 1; q <= 2; ++q) {
    perguntas[q] = quadro->criaMenu(
        QStringLiteral("mnPergunta%1").arg(q), QStringLiteral("Pergunta %1").arg(q),
        itensDoMenu(QStringLiteral("Pergunta%1").arg(q)), [this, q](int acao) {
          if (acao == 0) {
            // The question's sound lives at item 1 part 3+q; a refused insert changes no
            // visibility, while a taken one shows the answer widget that fits variant 2 or the
            // area widgets for any other variant.
            if (!InsereFigSom(Txt_Pergunta[q], 1, 3 + q, 2)) return;
            const bool variante2 = spatial::numberAtStart(quadro->Cmb_Atividade->currentText()) == 2;
            Cmb_Certa[q]->setVisible(variante2);
            Txt_ContCerto[q]->setVisible(!variante2);
            Cmd_Certo[q]->setVisible(!variante2);
            return;
          }
          // Deleting the question also empties its stored answer text and area, and hides every
          // answer widget.
          ApagaSom(Txt_Pergunta[q], 1, 3 + q);
          CopiaMontagem c = quadro->edicao();
          c.texto(1, 3 + q, QString());
          c.contorno(1, 3 + q, QString());
          // Nova is set only when the working copy already holds item 1 part 3+q; otherwise
          // nothing is marked.
          if (lesson::SubPeca* parte = c.contem(1, 3 + q) ? &quadro->copia()(1, 3 + q) : nullptr)
            parte->Nova = true;
          Cmd_Certo[q]->hide();
          Txt_ContCerto[q]->hide();
          Cmb_Certa[q]->hide();
        });
  }
  mnPergunta1 = perguntas[1];
  mnPergunta2 = perguntas[2];
  mnFigPeca = quadro->criaMenu(QStringLiteral("mnFigPeca"), QStringLiteral("Figura Peça"),
                               itensDoMenu(QStringLiteral("FigPeca"), QStringLiteral("mnCancelFigPeca")),
                               [this](int acao) {
                                 // Any value outside 1..6 means no piece button opened the menu,
                                 // and the action is ignored.
                                 const int k = Peca_Atual;
                                 if (k < 1 || k > 6) return;
                                 if (acao == 0) {
                                   // A taken figure unlocks the piece's fields and redraws C[k];
                                   // deleting the figure locks them through BloqueiaEdicao, which
                                   // also erases their stored values.
                                   if (!InsereFigSom(Txt_FigPeca[k], k + 1, 1, 1)) return;
                                   PermiteEdicao(k);
                                   piecePictureChanged(k);
                                 } else {
                                   ApagaFigura(Txt_FigPeca[k], k + 1, 1);
                                   BloqueiaEdicao(k);
                                 }
                               });
  mnSomPeca = quadro->criaMenu(QStringLiteral("mnSomPeca"), QStringLiteral("Som Peça"),
                               itensDoMenu(QStringLiteral("SomPeca")), [this](int acao) {
                                 const int k = Peca_Atual;
                                 if (k < 1 || k > 6) return;
                                 if (acao == 0) {
                                   // Whether the sound was taken is not used here.
                                   InsereFigSom(Txt_SomPeca[k], k + 1, 1, 2);
                                 } else {
                                   ApagaSom(Txt_SomPeca[k], k + 1, 1);
                                 }
                               });

  // These are the seven buttons that open fixed menus; the piece buttons were wired through
  // abreMenuDaPeca above.
  const std::pair<QPushButton*, QMenu*> botoes[] = {
      {Cmd_Fundo, mnFiguraFundo},    {Cmd_Final, mnFiguraFinal},   {Cmd_SomInicial, mnSomInic},
      {Cmd_SomFinal, mnSomFim},      {Cmd_FigEscala, mnFigEscala}, {Cmd_Pergunta[1], mnPergunta1},
      {Cmd_Pergunta[2], mnPergunta2}};
  for (const auto& botao : botoes) {
    QMenu* menu = botao.second;  // a named copy: older compilers cannot capture a structured binding
    connect(botao.first, &QPushButton::clicked, this, [menu] { QuadroMontagem::abre(menu); });
  }
  connect(CmbSomC, &QComboBox::activated, this,
          [this](int i) { quadro->edicao().valor(1, 1, static_cast<qint16>(i)); });
  connect(Cmb_Direc, &QComboBox::activated, this,
          [this] { quadro->edicao().texto(1, 3, Cmb_Direc->currentText()); });
  // Changing the variant reshapes the question widgets and may empty stored answers
  // (mostraPerguntas with writing on).
  connect(quadro->Cmb_Atividade, &QComboBox::activated, this, &Percurso::Cmb_Atividade_Click);

  quadro->dispoeControlesDeFora();
  // The preview's index selects the picture drawn in Pic: 0 is the background, any other value the
  // final figure.
  connect(quadro, &QuadroMontagem::visualiza, this, &Percurso::Cmb_Visualiza_Click);
}

// The Preenchimento object spans the whole fill, so the guarded textChanged handlers store nothing
// while the fields are set from the lesson.
void Percurso::preencheEditor() {
  QuadroMontagem::Preenchimento p(*quadro);
  PlayerServices& s = services();
  // The progress bar is hidden while editing.
  PC->hide();
  preencheCamposDaLicao({Txt_Fundo, Txt_Final, Txt_SomInicial, Txt_SomFinal, CmbSomC}, s);
  Txt_FigEscala->setText(nomeMostrado(s.Caminho_Figura_Peca(1, 3)));
  for (int q = 1; q <= 2; ++q) {
    Txt_Pergunta[q]->setText(nomeMostrado(s.Som_Peca(1, 3 + q)));
    // The stored answers show as they are.
    Cmb_Certa[q]->setCurrentIndex(Cmb_Certa[q]->findText(s.Texto_Peca(1, 3 + q)));
    Txt_ContCerto[q]->setText(s.Poligono_Peca(1, 3 + q));
  }
  // Question widgets are shown to fit the current variant without clearing any stored answer.
  mostraPerguntas(false);
  for (int k = 1; k <= 6; ++k) {
    Txt_FigPeca[k]->setText(nomeMostrado(s.Caminho_Figura_Peca(k + 1, 1)));
    Txt_SomPeca[k]->setText(nomeMostrado(s.Som_Peca(k + 1, 1)));
    Txt_Velocidade[k]->setText(s.Texto_Peca(k + 1, 1));
    Txt_Tamanho[k]->setText(s.Texto_Peca(k + 1, 2));
    Txt_Contorno[k]->setText(s.Poligono_Peca(k + 1, 1));
    // A piece without a figure has its fields locked, but unlike BloqueiaEdicao its stored speed,
    // size and path are kept.
    if (Txt_FigPeca[k]->text().isEmpty()) {
      for (QLineEdit* c : {Txt_Velocidade[k], Txt_Contorno[k], Txt_Tamanho[k]}) c->setReadOnly(true);
      Cmd_Contorno[k]->setEnabled(false);
      Cmd_SomPeca[k]->setEnabled(false);
    } else {
      PermiteEdicao(k);
    }
    piecePictureChanged(k);
    // Every piece's figure shows, so that each piece's frame can be opened.
    C[k]->setFrameShape(QFrame::Box);
    C[k]->show();
  }
  // For example, "Sim" starts with 'S' and is kept as it is, while "sim" selects "Sim" and is
  // rewritten as "SIM"; any other text selects "Não".
  const RegrasPercurso::Direcoes d = RegrasPercurso::direcoesDoTexto(s.Texto_Peca(1, 3));
  Cmb_Direc->setCurrentIndex(d.sim ? 1 : 0);
  // Play turns only for a text starting with "S": a "sim" is stored as it reads.
  if (!d.guardar.isEmpty()) quadro->edicao().texto(1, 3, d.guardar);
}

// Only the exact variant texts "2" and "3" show the question blocks; for any other text all seven
// widgets of each question are hidden. The answer widgets show only once the question has its
// sound.
void Percurso::mostraPerguntas(bool escrever) {
  const QString t = quadro->Cmb_Atividade->currentText();
  for (int q = 1; q <= 2; ++q) {
    const QList<QWidget*> todos{Lbl_Pergunta[q], Txt_Pergunta[q],  Cmd_Pergunta[q], Lbl_Certa[q],
                                Cmb_Certa[q],    Txt_ContCerto[q], Cmd_Certo[q]};
    if (t != QLatin1String("2") && t != QLatin1String("3")) {
      for (QWidget* w : todos) w->hide();
      continue;
    }
    for (QWidget* w : {static_cast<QWidget*>(Lbl_Pergunta[q]), static_cast<QWidget*>(Txt_Pergunta[q]),
                       static_cast<QWidget*>(Cmd_Pergunta[q]), static_cast<QWidget*>(Lbl_Certa[q])})
      w->show();
    const bool variante2 = t == QLatin1String("2");
    Lbl_Certa[q]->setText(variante2 ? QStringLiteral("Peça Certa:") : QStringLiteral("Area Certa:"));
    const bool temPergunta = !Txt_Pergunta[q]->text().isEmpty();
    Cmb_Certa[q]->setVisible(temPergunta && variante2);
    Txt_ContCerto[q]->setVisible(temPergunta && !variante2);
    Cmd_Certo[q]->setVisible(temPergunta && !variante2);
    // Stored answers are touched only when writing is asked for and the question has no sound: in
    // variant 2 its text is emptied, otherwise its area.
    if (!escrever || temPergunta) continue;
    // A question without its sound keeps no answer of the other variant.
    if (variante2) {
      quadro->edicao().texto(1, 3 + q, QString());
    } else {
      quadro->edicao().contorno(1, 3 + q, QString());
    }
  }
}

void Percurso::Cmb_Atividade_Click() { mostraPerguntas(true); }

// Takes the picker's answer from the clipboard. With no answer, it shows the figure or sound
// message; otherwise it writes the answer into item/part and shows its name in the box. The
// clipboard is emptied in both cases, so a later insert cannot reuse a stale answer.
bool Percurso::InsereFigSom(QLineEdit* caixa, int item, int parte, int tipo) {
  const TipoMidia t = tipo == 1 ? TipoMidia::Figura : TipoMidia::Som;
  const std::optional<RespostaSeletor> r = player::InsereFigSom(QuadroMontagem::clipboard(), t);
  if (!r) {
    MsgBox(tipo == 1 ? figuraInvalidaPercurso() : somInvalidoPercurso(), vbOKOnly + vbInformation);
  } else {
    if (tipo == 1) {
      quadro->edicao().figura(item, parte, *r);
    } else {
      quadro->edicao().som(item, parte, *r);
    }
    caixa->setText(r->nome);
  }
  QuadroMontagem::limpaClipboard();
  return r.has_value();
}

void Percurso::ApagaFigura(QLineEdit* caixa, int item, int parte) {
  caixa->clear();
  // Only a piece goes with its figure: the lesson's own figures of item 1 are
  // emptied and the item stays.
  quadro->edicao().apagaFigura(item, parte, item >= 2);
  // Only items 2 to 7 map to a piece figure C[item-1]; the lesson's item 1 clears no piece
  // picture.
  if (item >= 2 && item - 1 <= 6) C[item - 1]->clear();
}

void Percurso::ApagaSom(QLineEdit* caixa, int item, int parte) {
  caixa->clear();
  quadro->edicao().apagaSom(item, parte);
}

// Clearing each box fires its guarded handler; the explicit writes that follow also empty speed,
// path and size in the working copy, and the piece's sound is deleted as well.
void Percurso::BloqueiaEdicao(int k) {
  for (QLineEdit* c : {Txt_Velocidade[k], Txt_Contorno[k], Txt_Tamanho[k]}) {
    c->clear();
    c->setReadOnly(true);
  }
  CopiaMontagem c = quadro->edicao();
  c.texto(k + 1, 1, QString());
  c.contorno(k + 1, 1, QString());
  c.texto(k + 1, 2, QString());
  ApagaSom(Txt_SomPeca[k], k + 1, 1);
  Cmd_Contorno[k]->setEnabled(false);
  Cmd_SomPeca[k]->setEnabled(false);
}

void Percurso::PermiteEdicao(int k) {
  for (QLineEdit* c : {Txt_Velocidade[k], Txt_Contorno[k], Txt_Tamanho[k]}) c->setReadOnly(false);
  Cmd_Contorno[k]->setEnabled(true);
  Cmd_SomPeca[k]->setEnabled(true);
}

void Percurso::piecePictureChanged(int k) { mostraFigura(C[k], Txt_FigPeca[k]->text()); }

void Percurso::mostraFigura(QLabel* onde, const QString& nome) { mostraFiguraDoNome(onde, services(), nome); }

void Percurso::Cmd_Contorno_Click(int k) {
  // rodaContorno draws over the background figure; no result means the drawing was dropped, and
  // nothing changes.
  const std::optional<QString> contorno = quadro->rodaContorno(Txt_Fundo->text());
  if (!contorno) return;
  Txt_Contorno[k]->setText(*contorno);
  quadro->edicao().contorno(k + 1, 1, *contorno);
}

void Percurso::Cmd_Certo_Click(int q) {
  // The area drawn here becomes the right answer of question q, stored as the contour of item 1
  // part 3+q.
  const std::optional<QString> contorno = quadro->rodaContorno(Txt_Fundo->text());
  if (!contorno) return;
  Txt_ContCerto[q]->setText(*contorno);
  quadro->edicao().contorno(1, 3 + q, *contorno);
}

void Percurso::Cmb_Visualiza_Click(int indice) {
  Pic->setFundo(figuraDoNome(services(), indice == 0 ? Txt_Fundo->text() : Txt_Final->text()));
}

}  // namespace tavelo::player
