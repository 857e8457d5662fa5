// The grid form in authoring, run by the core: the panel after the start, the
// type and size lists, the mode entry, the picker's answers pasted from the
// clipboard, saving with and without a hub, and printing the grid.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>

#include "common/transport/hub.h"
#include "common/util/launcher.h"
#include "common/util/print.h"
#include "common/util/sound_device.h"
#include "common/util/twips.h"
#include "grade_fixture.h"
#include "player/activities/form_fixture.h"
#include "player/forms/panel/ctr.h"
#include "support/demo_lessons.h"
#include "support/x_tools.h"
#include "tests/manager/real_manager.h"

namespace tavelo::player::grade::test {
namespace {

class GradeEmMontagem : public GradeNoNucleo {
 protected:
  void SetUp() override {
    GradeNoNucleo::SetUp();
    QDir(pasta_.path()).mkpath(QStringLiteral("fig/b/_"));
    QDir(pasta_.path()).mkpath(QStringLiteral("som/b"));
    bola_ = figura(QStringLiteral("fig/b/_/bola.gif"));
    somBola_ = arquivo(QStringLiteral("som/b/bola.wav"));
    mapa_ = figura(QStringLiteral("mapa.png"), Qt::yellow);
  }
  LicaoGrade licao() {
    LicaoGrade l;
    l.tamanho = QStringLiteral("12/15");
    l.fundo = mapa_;
    l.modo = 2;
    l.aulaAnexa = 9162;
    l.itens = {Item{QStringLiteral("C!ASA$1$2")}};
    return l;
  }
  Cruzada& monta(const LicaoGrade& l) {
    // Items are cut at "/": the folders go in the suite's own form, after the
    // configuration's, which would set them again.
    QString pasta = pasta_.path();
    pasta.replace(QLatin1Char('/'), QLatin1Char('\\'));
    core_.coreState().Linha_Comando = QStringLiteral("/HOOK: /MT:") + settings() +
                                      QStringLiteral(" /DF:%1\\fig\\ /DS:%1\\som\\").arg(pasta);
    core_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, l.texto());
    Cruzada& f = forma();
    EXPECT_TRUE(f.loaded());
    return f;
  }
  static void cola(const QString& texto) { QGuiApplication::clipboard()->setText(texto); }
  static QString area() { return QGuiApplication::clipboard()->text(); }
  QStringList mensagens() const {
    QStringList m;
    for (const auto& b : caixas_.shown()) m << b.prompt;
    return m;
  }
  static QStringList entradas(const QListWidget* l) {
    QStringList e;
    for (int k = 0; k < l->count(); ++k) e << l->item(k)->text();
    return e;
  }
  // The lesson of the last 2119 the hub received.
  lesson::Aula aulaEnviada() {
    const QStringList textos = hub_.texts(MSG_GRAVA_AULA);
    lesson::Aula a;
    if (textos.isEmpty()) return a;
    QString t = textos.last();
    EXPECT_TRUE(a.Le_TextoAula(t).accepted);
    return a;
  }

  QString bola_, somBola_, mapa_;
};

TEST_F(GradeEmMontagem, ThePanelAfterTheStart) {
  LicaoGrade l = licao();
  Cruzada& f = monta(l);
  EXPECT_EQ(entradas(f.Lst_Modo), QStringList{QStringLiteral(" 2-F")});
  EXPECT_EQ(f.CmbTipo->currentText(), QStringLiteral("Normal"));
  EXPECT_EQ(f.Cmb_Linhas->currentText(), QStringLiteral("12"));
  EXPECT_EQ(f.Cmb_Colunas->currentText(), QStringLiteral("15"));
  EXPECT_EQ(f.Cmb_Colunas->count(), 11);
  EXPECT_EQ(f.Cmb_Atividade->currentText(), QStringLiteral("1"));
  EXPECT_EQ(f.Cmb_Modo->currentText(), QStringLiteral("2"));
  EXPECT_TRUE(f.Chk_Figura->isChecked());
  EXPECT_FALSE(f.Chk_Texto->isChecked());
  EXPECT_EQ(f.Txt_Fundo->text(), QStringLiteral("mapa"));
  EXPECT_EQ(f.TxtAula->property("codigo").toString(), QStringLiteral("9162"));
  EXPECT_EQ(f.Celulas(), 180);
  EXPECT_TRUE(f.Letra.existe(180));
  EXPECT_EQ(f.Letra.celula(2).texto, QStringLiteral("A"));
  for (QWidget* w : std::initializer_list<QWidget*>{f.TbrDirec, f.FrmAtMd, f.FrmDados, f.FrmFundo, f.FrmAula,
                                                    f.CmbTipo, f.Cmb_Linhas, f.Cmb_Colunas, f.Cmd_ListaFig})
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
  for (QWidget* w : std::initializer_list<QWidget*>{f.CmbModoExec, f.cmdEditor, f.CmdExecuta, f.Frm_Modo})
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_TRUE(core_.panel().P_Rec2->isVisible());
  EXPECT_EQ(f.BtFim->pos(), twipsPoint(9120, 3180));
  EXPECT_TRUE(f.BtFim->isEnabled());
  EXPECT_FALSE(f.Cmd_Retira->isEnabled());

  // The figure picker is not installed here: its message, and editing goes on.
  aperta(f, "Cmd_ListaFig");
  EXPECT_EQ(mensagens(), QStringList{Mensagem_Programa_Ausente(QStringLiteral("Lumbra.exe"))});
  EXPECT_TRUE(f.loaded());

  // Values the lists do not offer are added, so that saving keeps them.
  core_.Descarrega_Atividade();
  l.tamanho = QStringLiteral("8/40");
  l.tipo = 7;
  l.modo = 9;
  Cruzada& g = monta(l);
  EXPECT_EQ(g.CmbTipo->currentText(), QStringLiteral("Normal"));
  EXPECT_EQ(g.Cmb_Linhas->currentText(), QStringLiteral("8"));
  EXPECT_EQ(g.Cmb_Colunas->currentText(), QStringLiteral("40"));
  EXPECT_EQ(g.Cmb_Modo->currentText(), QStringLiteral("9"));
  EXPECT_EQ(core_.coreState().Modo, 9);
}

TEST_F(GradeEmMontagem, TypeAndSizeLists) {
  Cruzada& f = monta(licao());
  QComboBox* tipo = tavelo::test::named<QComboBox>(f, QStringLiteral("CmbTipo"));
  tavelo::test::chooseInList(tipo, 1);
  EXPECT_EQ(f.Cmb_Colunas->count(), 21);
  EXPECT_EQ(f.PFundo->width(), pixels(11400));
  EXPECT_EQ(f.BtFim->pos(), twipsPoint(4620, 6720));
  tavelo::test::chooseInList(tipo, 1);  // twice adds nothing
  EXPECT_EQ(f.Cmb_Colunas->count(), 21);
  tavelo::test::chooseInList(f.Cmb_Colunas, f.Cmb_Colunas->findText(QStringLiteral("25")));
  EXPECT_EQ(f.Colunas(), 25);
  EXPECT_TRUE(f.Letra.existe(12 * 25));

  tavelo::test::chooseInList(tipo, 0);
  EXPECT_EQ(f.Cmb_Colunas->count(), 11);
  EXPECT_EQ(f.Cmb_Colunas->currentText(), QStringLiteral("20"));
  EXPECT_EQ(f.Colunas(), 20);
  EXPECT_EQ(f.Celulas(), 240);
  EXPECT_EQ(f.PFundo->width(), pixels(8700));
  EXPECT_EQ(f.BtFim->pos(), twipsPoint(9120, 3180));

  tavelo::test::chooseInList(f.Cmb_Linhas, f.Cmb_Linhas->findText(QStringLiteral("20")));
  EXPECT_EQ(f.Linhas(), 20);
  EXPECT_EQ(f.Celulas(), 400);
}

TEST_F(GradeEmMontagem, TheModeEntry) {
  Cruzada& f = monta(licao());
  aperta(f, "Cmd_Insere");
  EXPECT_TRUE(f.Frm_Modo->isVisible());
  EXPECT_EQ(core_.coreState().Modo, 1);  // at once, before any choice
  // The mode box comes in front of the figure and sound frame that lies over
  // the same place: every press below reaches the control it names.
  const auto marca = [&](QCheckBox* caixa, bool marcada) {
    if (caixa->isChecked() != marcada) aperta(f, caixa->objectName().toLatin1().constData());
    EXPECT_EQ(caixa->isChecked(), marcada) << caixa->objectName().toStdString();
  };
  marca(f.Chk_Figura, false);
  marca(f.Chk_Texto, true);
  marca(f.Chk_Som, true);
  tavelo::test::chooseInList(f.Cmb_Modo, 2);
  EXPECT_EQ(core_.coreState().Modo, 3);
  aperta(f, "Cmd_Ok");
  EXPECT_FALSE(f.Frm_Modo->isVisible());
  aperta(f, "Cmd_Insere");
  marca(f.Chk_Texto, false);
  marca(f.Chk_Som, false);
  aperta(f, "Cmd_Ok");
  aperta(f, "Cmd_Insere");
  aperta(f, "Cmd_Cancel");
  EXPECT_EQ(entradas(f.Lst_Modo), (QStringList{" 2-F", "3-TS", "1-"}));

  QTest::mouseClick(f.Lst_Modo->viewport(), Qt::LeftButton, {},
                    f.Lst_Modo->visualItemRect(f.Lst_Modo->item(0)).center());
  EXPECT_TRUE(f.Cmd_Retira->isEnabled());
  aperta(f, "Cmd_Retira");
  EXPECT_FALSE(f.Cmd_Retira->isEnabled());
  EXPECT_EQ(entradas(f.Lst_Modo), (QStringList{"3-TS", "1-"}));
}

TEST_F(GradeEmMontagem, FiguresAndSoundsFromThePickersAnswers) {
  Cruzada& f = monta(licao());
  // Nothing usable on the clipboard.
  for (const QString& t : {QString(), QStringLiteral("\t12"), QStringLiteral("C:\\figs\\\t3")}) {
    cola(t);
    escolhe(f, "Cmd_Fig", "mnFig", "mnInsereFig");
  }
  EXPECT_EQ(mensagens(), QStringList(3, QStringLiteral("Figura não Selecionada ou Inválida")));
  EXPECT_EQ(f.NumFigs, 0);

  // A name the figure folders lack, and a file that is not a picture.
  caixas_.clear();
  arquivo(QStringLiteral("fig/b/_/bolo.gif"), "not a picture");
  for (const QString& t : {QStringLiteral("C:\\x\\sumida.gif\t5"), QStringLiteral("C:\\x\\bolo.gif\t6")}) {
    cola(t);
    escolhe(f, "Cmd_Fig", "mnFig", "mnInsereFig");
    EXPECT_TRUE(area().isEmpty());
    EXPECT_TRUE(f.Txt_Fig->text().isEmpty());
    EXPECT_EQ(f.Txt_Fig->property("codigo").toString(), QStringLiteral("0"));
  }
  EXPECT_EQ(mensagens(), QStringList(2, QStringLiteral("Nome Inválido")));
  EXPECT_EQ(f.NumFigs, 0);

  // A sound with no figure selected: the message, and the frame stays.
  caixas_.clear();
  cola(QStringLiteral("C:\\s\\bola.wav\t31"));
  escolhe(f, "Cmd_Som", "mnSom", "mnInsereSom");
  EXPECT_EQ(mensagens(), QStringList{QStringLiteral("É necessario que alguma figura esteja selecionada")});
  EXPECT_TRUE(f.FrmDados->isVisible());

  // A figure lands on the current cell, selected, with its record.
  caixas_.clear();
  clicaCelula(f, 20);
  cola(QStringLiteral("C:\\Tavelo\\Fig\\bola.gif\t77"));
  escolhe(f, "Cmd_Fig", "mnFig", "mnInsereFig");
  EXPECT_TRUE(caixas_.shown().isEmpty()) << mensagens().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(area().isEmpty());
  ASSERT_EQ(f.NumFigs, 1);
  EXPECT_EQ(f.FigSelecionada, 1);
  EXPECT_EQ(f.FigSom[1].Nome, QStringLiteral("bola"));
  EXPECT_EQ(f.FigSom[1].CodFigura, 77);
  // The picture's own size at the cell's corner (it fits among the free
  // cells), to the whole percent its outline keeps.
  const QRect lugar = f.Figura[1]->geometry();
  EXPECT_NEAR(lugar.left(), pixels(f.Letra.geometria().Celula_Left(20)), 6);
  EXPECT_NEAR(lugar.top(), pixels(f.Letra.geometria().Celula_Top(20)), 5);
  EXPECT_NEAR(lugar.width(), 60, 6);
  EXPECT_NEAR(lugar.height(), 40, 5);
  EXPECT_TRUE(f.Borda[1]->isVisible());

  // Its sound: unknown, then known; the preview plays it; "Retira Som" takes it off the figure.
  cola(QStringLiteral("C:\\s\\zumbido.wav\t30"));
  escolhe(f, "Cmd_Som", "mnSom", "mnInsereSom");
  EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Som Inválido ou Inexistente")});
  EXPECT_FALSE(f.mnTocaSom->isEnabled());
  cola(QStringLiteral("C:\\s\\bola.wav\t31"));
  escolhe(f, "Cmd_Som", "mnSom", "mnInsereSom");
  EXPECT_EQ(f.FigSom[1].Som, QStringLiteral("bola"));
  EXPECT_EQ(f.FigSom[1].CodSom, 31);
  EXPECT_TRUE(f.mnTocaSom->isEnabled());
  DispositivoSomGravador gravador;
  escolhe(f, "Cmd_Som", "mnSom", "mnTocaSom");
  EXPECT_EQ(f.mnTocaSom->text(), QStringLiteral("Para Som"));
  escolhe(f, "Cmd_Som", "mnSom", "mnTocaSom");
  EXPECT_EQ(f.mnTocaSom->text(), QStringLiteral("Toca Som"));
  escolhe(f, "Cmd_Som", "mnSom", "mnRetiraSom");
  EXPECT_TRUE(f.FigSom[1].Som.isEmpty());
  EXPECT_EQ(f.FigSom[1].CodSom, 0);
  EXPECT_FALSE(f.mnTocaSom->isEnabled());
}

TEST_F(GradeEmMontagem, BackgroundAndAttachedLesson) {
  Cruzada& f = monta(licao());
  const QImage antes = f.PFundo->picture().toImage();
  for (const QString& t : {QStringLiteral("C:\\s\\toque.wav\t4"), QStringLiteral("C:\\s\\toque.WAV\t4"),
                           mapa_ + QStringLiteral("x\t4"), QString()}) {
    cola(t);
    escolhe(f, "Cmd_Fundo", "mnFundo", "mnInsereFundo");
  }
  EXPECT_EQ(mensagens(), QStringList(4, QStringLiteral("Figura não Selecionada ou Inválida!")));
  EXPECT_EQ(f.Txt_Fundo->text(), QStringLiteral("mapa"));

  const QString verde = figura(QStringLiteral("verde.png"), Qt::green);
  cola(verde + QStringLiteral("\t88"));
  escolhe(f, "Cmd_Fundo", "mnFundo", "mnInsereFundo");
  EXPECT_EQ(f.Txt_Fundo->text(), QStringLiteral("verde"));
  EXPECT_EQ(f.Txt_Fundo->property("codigo").toString(), QStringLiteral("88"));
  EXPECT_EQ(area(), verde + QStringLiteral("\t88"));  // a background answer stays on the clipboard
  EXPECT_EQ(f.PFundo->picture().toImage().pixelColor(5, 5), QColor(Qt::green));
  EXPECT_NE(antes.pixelColor(5, 5), QColor(Qt::green));
  escolhe(f, "Cmd_Fundo", "mnFundo", "mnApagaFundo");
  EXPECT_TRUE(f.Txt_Fundo->text().isEmpty());
  EXPECT_EQ(f.Txt_Fundo->property("codigo").toString(), QStringLiteral("0"));
  EXPECT_TRUE(f.PFundo->picture().isNull());

  // Lessons: a number of 0 or none changes nothing and keeps the clipboard.
  for (const QString& t :
       {QStringLiteral("Contas\t0"), QStringLiteral("Contas\tx"), QStringLiteral("Contas")}) {
    cola(t);
    escolhe(f, "CmdAula", "mnExecAula", "mnInsereAula");
    EXPECT_EQ(area(), t);
  }
  EXPECT_EQ(core_.Aula().Opcoes(1).CodAulaOpcao, 9162);
  cola(QStringLiteral("Horas\t9163"));
  escolhe(f, "CmdAula", "mnExecAula", "mnInsereAula");
  EXPECT_TRUE(area().isEmpty());
  EXPECT_EQ(f.TxtAula->text(), QStringLiteral("Horas"));
  // The lesson takes what the screen attached when it is saved, not before.
  EXPECT_EQ(core_.Aula().Opcoes(1).CodAulaOpcao, 9162);
  const auto gravada = [&](Cruzada& g) {
    hub_.clear();
    caixas_.setNextAnswer(vbYes);
    aperta(g, "BtFim");
    lesson::Aula a;
    QString t = hub_.texts(MSG_GRAVA_AULA).value(0);
    EXPECT_TRUE(a.Le_TextoAula(t).accepted);
    return a;
  };
  const lesson::Aula anexa = gravada(f);
  ASSERT_TRUE(anexa.Opcoes.contains(1));
  EXPECT_EQ(anexa.Opcoes(1).CodAulaOpcao, 9163);
  EXPECT_EQ(anexa.Opcoes(1).NomeAula, QStringLiteral("Horas"));
  EXPECT_EQ(core_.Aula().Opcoes(1).CodAulaOpcao, 9163);
  EXPECT_EQ(core_.Aula().Opcoes(1).NomeAula, QStringLiteral("Horas"));
  EXPECT_FALSE(core_.Aula().Opcoes(1).Comando);
  // Taken away, it goes from the lesson saved.
  Cruzada& g = monta(licao());
  escolhe(g, "CmdAula", "mnExecAula", "mnRetiraAula");
  EXPECT_TRUE(g.TxtAula->text().isEmpty());
  EXPECT_EQ(core_.Aula().Opcoes(1).CodAulaOpcao, 9162);
  const lesson::Aula sem = gravada(g);
  EXPECT_TRUE(!sem.Opcoes.contains(1) || sem.Opcoes(1).CodAulaOpcao == 0);
  EXPECT_EQ(core_.Aula().Opcoes(1).CodAulaOpcao, 0);
  EXPECT_TRUE(core_.Aula().Opcoes(1).Comando);
}

TEST_F(GradeEmMontagem, SavingSendsTheGridAndEndsOnlyWhenAHubTookIt) {
  // The revision the lesson was given out with goes back with it.
  LicaoGrade dada = licao();
  dada.revisao = QStringLiteral("REV=3;ED=4");
  Cruzada& f = monta(dada);
  // Cancel and an empty mode list leave the screen as it was.
  caixas_.setNextAnswer(vbCancel);
  aperta(f, "BtFim");
  f.Lst_Modo->clear();
  caixas_.setNextAnswer(vbYes);
  aperta(f, "BtFim");
  EXPECT_EQ(mensagens().last(),
            QStringLiteral("Modo não especificado!\r\nSelecione um modo e salve a aula novamente!"));
  EXPECT_EQ(hub_.count(MSG_GRAVA_AULA), 0);
  ASSERT_TRUE(f.loaded());
  EXPECT_TRUE(f.BtFim->isEnabled());

  aperta(f, "Cmd_Insere");
  if (!f.Chk_Texto->isChecked()) aperta(f, "Chk_Texto");
  ASSERT_TRUE(f.Chk_Texto->isChecked());
  aperta(f, "Cmd_Ok");
  // A word typed down, a given letter, and a figure.
  clicaCelula(f, 31);
  aperta(f, "Vertical");
  QTest::keyClicks(&f, QStringLiteral("SOL"));
  clicaCelula(f, 46, true);
  clicaCelula(f, 100);
  cola(QStringLiteral("bola.gif\t77"));
  escolhe(f, "Cmd_Fig", "mnFig", "mnInsereFig");

  // No hub: the message, the screen stays and the end button works.
  hub_.setCaption(QStringLiteral("Nenhum hub"));
  caixas_.clear();
  caixas_.setNextAnswer(vbYes);
  aperta(f, "BtFim");
  EXPECT_EQ(mensagens().last(), QStringLiteral("Problemas na comunicação com os programas do TAVELO"));
  ASSERT_TRUE(f.loaded());
  EXPECT_TRUE(f.BtFim->isEnabled());
  EXPECT_EQ(hub_.count(MSG_ENCERRA), 0);

  hub_.setCaption(caption::ScriptManager);
  caixas_.setNextAnswer(vbYes);
  aperta(f, "BtFim");
  ASSERT_EQ(hub_.count(MSG_GRAVA_AULA), 1);
  EXPECT_EQ(hub_.count(MSG_ENCERRA), 1);
  EXPECT_FALSE(f.loaded());

  const lesson::Aula a = aulaEnviada();
  EXPECT_EQ(a.Revisao, QStringLiteral("REV=3;ED=4"));
  ASSERT_EQ(a.Pecas.ubound(1), 3);
  EXPECT_EQ(a.Pecas(1, 1).Texto, QStringLiteral("12/15"));
  EXPECT_EQ(a.Pecas(1, 1).Figura, QStringLiteral("mapa"));
  EXPECT_EQ(a.Pecas(2, 1).Texto, QStringLiteral("C!ASA$1$2"));
  EXPECT_EQ(a.Pecas(3, 1).Texto, QStringLiteral("S!OL$31$1"));
  EXPECT_EQ(a.Pecas(2, 1).Figura, QStringLiteral("bola"));
  EXPECT_EQ(a.Pecas(2, 1).CodFigura, 77);
  ASSERT_EQ(a.Modos.ubound(), 1);
  EXPECT_EQ(a.Modos(1).CodModo, 1);
  EXPECT_TRUE(a.Modos(1).ComTexto && a.Modos(1).ComFigura);
  ASSERT_TRUE(a.Opcoes.contains(1));
  EXPECT_EQ(a.Opcoes(1).CodAulaOpcao, 9162);
}

TEST_F(GradeEmMontagem, FiguresKeepTheirItemsRecordsThroughInsertionRemovalAndSave) {
  // The lesson's only figure lies on item 2, the word of item 1 has none.
  LicaoGrade l = licao();
  l.itens.append(
      Item{QStringLiteral("SOL$31$1"), QStringLiteral("bola"), QString(), QStringLiteral("10/90&20/80")});
  Cruzada& f = monta(l);
  ASSERT_EQ(f.NumFigs, 2);
  ASSERT_NE(f.Imagem[2], nullptr);
  EXPECT_EQ(f.FigSom[2].Nome, QStringLiteral("bola"));
  EXPECT_EQ(f.FigSom[2].CodFigura, 101);

  // An inserted figure takes a number of its own: the lesson's keeps its record.
  clicaCelula(f, 100);
  cola(QStringLiteral("C:\\Tavelo\\Fig\\bola.gif\t77"));
  escolhe(f, "Cmd_Fig", "mnFig", "mnInsereFig");
  ASSERT_EQ(f.FigSelecionada, 3);
  EXPECT_EQ(f.FigSom[3].CodFigura, 77);
  EXPECT_EQ(f.FigSom[2].CodFigura, 101);
  EXPECT_EQ(f.FigSom[2].Retangulo, QStringLiteral("10/90&20/80"));

  // The lesson's figure selected and removed: its own record goes.
  aperta(f, "Imagem2");
  ASSERT_EQ(f.FigSelecionada, 2);
  EXPECT_EQ(f.Txt_Fig->text(), QStringLiteral("bola"));
  QTest::keyClick(&f, Qt::Key_Delete);
  EXPECT_EQ(f.Imagem[2], nullptr);
  EXPECT_TRUE(f.FigSom[2].Nome.isEmpty());
  EXPECT_EQ(f.FigSom[3].CodFigura, 77);

  caixas_.setNextAnswer(vbYes);
  aperta(f, "BtFim");
  const lesson::Aula a = aulaEnviada();
  ASSERT_GE(a.Pecas.ubound(1), 2);
  // One figure left, the inserted one, on the first item.
  EXPECT_EQ(a.Pecas(2, 1).CodFigura, 77);
  for (int i = 3; i <= a.Pecas.ubound(1); ++i) EXPECT_TRUE(a.Pecas(i, 1).Figura.isEmpty()) << i;
}

TEST_F(GradeEmMontagem, ASaveKeepsMediaThisMachineLacks) {
  LicaoGrade l = licao();
  l.fundo = QStringLiteral("C:\\Figs\\mapa_antigo.gif");
  l.itens.append(Item{QStringLiteral("SOL$31$1"), QStringLiteral("sumida"),
                      QStringLiteral("C:\\Sons\\eco.wav"), QStringLiteral("10/90&20/80")});
  l.itens.append(Item{QString(), QStringLiteral("bola"), QString(), QStringLiteral("30/90&40/80")});
  Cruzada& f = monta(l);
  EXPECT_EQ(f.Txt_Fundo->text(), QStringLiteral("mapa_antigo"));
  // The missing figure is there to be seen, moved or removed: a frame with its name.
  ASSERT_NE(f.Imagem[2], nullptr);
  EXPECT_EQ(f.Imagem[2]->text(), QStringLiteral("sumida"));
  ASSERT_NE(f.Imagem[3], nullptr);
  EXPECT_FALSE(f.Imagem[3]->pixmap().isNull());

  caixas_.setNextAnswer(vbYes);
  aperta(f, "BtFim");
  ASSERT_EQ(hub_.count(MSG_GRAVA_AULA), 1);
  // Both figures on their own items, beside their own words (the first word has none).
  const lesson::Aula a = aulaEnviada();
  ASSERT_EQ(a.Pecas.ubound(1), 4);
  EXPECT_EQ(a.Pecas(1, 1).Figura, QStringLiteral("mapa_antigo"));
  EXPECT_EQ(a.Pecas(2, 1).Texto, QStringLiteral("C!ASA$1$2"));
  EXPECT_TRUE(a.Pecas(2, 1).Figura.isEmpty());
  EXPECT_EQ(a.Pecas(3, 1).Texto, QStringLiteral("SOL$31$1"));
  EXPECT_EQ(a.Pecas(3, 1).Figura, QStringLiteral("sumida"));
  EXPECT_EQ(a.Pecas(3, 1).CodFigura, 101);
  EXPECT_EQ(a.Pecas(3, 1).Som, QStringLiteral("eco"));
  EXPECT_EQ(a.Pecas(3, 1).CodSom, 201);
  EXPECT_EQ(a.Pecas(3, 1).Contorno, QStringLiteral("10/90&20/80"));
  EXPECT_TRUE(a.Pecas(4, 1).Texto.isEmpty());
  EXPECT_EQ(a.Pecas(4, 1).Figura, QStringLiteral("bola"));
  EXPECT_EQ(a.Pecas(4, 1).Contorno, QStringLiteral("30/90&40/80"));
}

TEST_F(GradeEmMontagem, WhatTheLessonCannotCarryIsNamedBeforeTheSave) {
  struct Caso {
    const char* nome;
    std::function<void(Cruzada&)> digita;
    QString mensagem;
  };
  const Caso casos[] = {
      {"GivenMark",
       [](Cruzada& f) {
         clicaCelula(f, 50);
         QTest::keyClicks(&f, QStringLiteral("!"));
       },
       QStringLiteral("O campo \"Letra da célula 50\" não pode conter: !")},
      {"DollarMark",
       [](Cruzada& f) {
         clicaCelula(f, 50);
         QTest::keyClicks(&f, QStringLiteral("^"));
       },
       QStringLiteral("O campo \"Letra da célula 50\" não pode conter: ^")},
      // What the lesson's reader would change: "@" cuts the word, "`" and "~" read back as "," and ":".
      {"AtSign",
       [](Cruzada& f) {
         clicaCelula(f, 50);
         QTest::keyClicks(&f, QStringLiteral("A@B"));
       },
       QStringLiteral("O campo \"Letra da célula 51\" não pode conter: @")},
      {"GraveAccent",
       [](Cruzada& f) {
         clicaCelula(f, 50);
         QTest::keyClicks(&f, QStringLiteral("`"));
       },
       QStringLiteral("O campo \"Letra da célula 50\" não pode conter: `")},
      {"Tilde",
       [](Cruzada& f) {
         clicaCelula(f, 50);
         QTest::keyClicks(&f, QStringLiteral("~"));
       },
       QStringLiteral("O campo \"Letra da célula 50\" não pode conter: ~")},
      {"AttachedLesson",
       [](Cruzada& f) {
         cola(QStringLiteral("Horas<OP>\t9163"));
         escolhe(f, "CmdAula", "mnExecAula", "mnInsereAula");
       },
       QStringLiteral("O campo \"Executa Aula\" não pode conter: <OP>")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Cruzada& f = monta(licao());
    c.digita(f);
    caixas_.clear();
    caixas_.setNextAnswer(vbYes);
    aperta(f, "BtFim");
    ASSERT_FALSE(mensagens().isEmpty());
    EXPECT_EQ(mensagens().last(), c.mensagem);
    EXPECT_EQ(hub_.count(MSG_GRAVA_AULA), 0);
    ASSERT_TRUE(f.loaded());
    EXPECT_TRUE(f.BtFim->isEnabled());
    core_.Descarrega_Atividade();
  }
}

// ---- Open, edit, save: the lesson as authored ------------------------------------------------

// A clue in the cell of row r, column c of a 10 x 10 grid.
QString celula(int r, int c) {
  return QStringLiteral("%1/%2&%3/%4")
      .arg((c - 1) * 10)
      .arg(100 - (r - 1) * 10)
      .arg(c * 10)
      .arg(100 - r * 10);
}

class GradeAutoria : public GradeEmMontagem {
 public:  // the table's rows call them
  // A crossword of six words with their figures and sounds, stored in no
  // reading order, with given letters at crossings (CASA gives the S that
  // ESTRELA crosses).
  LicaoGrade cruzadinha() {
    LicaoGrade l;
    l.tamanho = QStringLiteral("10/10");
    l.modo = 1;
    struct Palavra {
      const char* texto;
      const char* nome;
      int linha, coluna;
    };
    const Palavra palavras[] = {{"S!OL$77$2", "sol", 8, 10},        {"FL!OR$15$1", "flor", 1, 5},
                                {"L!UA$72$2", "lua", 8, 1},         {"CA!SA$23$1", "casa", 2, 3},
                                {"ES!TRELA$42$2", "estrela", 5, 1}, {"B!OLA$27$1", "bola", 2, 7}};
    for (const Palavra& p : palavras) {
      const QString nome = QString::fromUtf8(p.nome);
      QDir(pasta_.path()).mkpath(QFileInfo(arquivoDaFigura(nome)).path());
      figura(arquivoDaFigura(nome));
      l.itens << Item{QString::fromUtf8(p.texto), nome, nome, celula(p.linha, p.coluna)};
    }
    return l;
  }
  // Where the figure folder keeps a figure: first letter, fifth letter ("_" for a shorter name).
  static QString arquivoDaFigura(const QString& nome) {
    return QStringLiteral("fig/%1/%2/%3.gif")
        .arg(nome.left(1), nome.size() >= 5 ? nome.mid(4, 1) : QStringLiteral("_"), nome);
  }
  // The demo's written sum (47 + 35 with its units and tens apart): items of
  // markers between the signs and words the pupil reads, as the manager sends it.
  static LicaoGrade contaDeSomar() {
    LicaoGrade l;
    for (const ::tavelo::test::AulaDemo& d : ::tavelo::test::aulasDemo()) {
      if (d.codigo != 9162) continue;
      lesson::Aula a;
      QString texto = d.texto;
      EXPECT_TRUE(a.Le_TextoAula(texto).accepted);
      l.tamanho = a.Pecas(1, 1).Texto;
      l.fundo = a.Pecas(1, 1).Figura;
      l.tipo = a.Pecas(1, 1).Valor;
      l.modo = a.Modos(1).CodModo;
      for (int i = 2; i <= a.Pecas.ubound(1); ++i) {
        const lesson::SubPeca& p = a.Pecas(i, 1);
        EXPECT_TRUE(p.Figura.isEmpty() && p.Som.isEmpty()) << "a figure in the sum: the codes would differ";
        l.itens << Item{p.Texto};
      }
    }
    EXPECT_GE(l.itens.size(), 17) << "the demo's sum was not found";
    return l;
  }

  // The cells holding a letter that a rectangle (twips of the grid picture)
  // covers by more than a margin each way.
  static QList<int> letrasCobertas(const Cruzada& f, const QRectF& r, double margem) {
    QList<int> cobertas;
    const Geometria& g = f.Letra.geometria();
    for (int i = 1; i <= f.Celulas(); ++i) {
      if (!f.Letra.existe(i) || f.Letra.celula(i).texto.isEmpty()) continue;
      const QRectF x =
          QRectF(g.Celula_Left(i), g.Celula_Top(i), g.LarguraCelula(), g.AlturaCelula()).intersected(r);
      if (x.width() > margem && x.height() > margem) cobertas << i;
    }
    return cobertas;
  }

  // The teacher's mouse and keys on the authoring screen.
  void clicaCelula(Cruzada& f, int i) {
    const QRectF r = f.Letra.geometria().retangulo(i);
    player::test::clickAt(f, f.PFundo->mapTo(&f, QPoint(pixels(r.center().x()), pixels(r.center().y()))));
  }
  void escreve(Cruzada& f, int i, const QString& palavra, bool across = true) {
    player::test::clickOn(across ? f.Horizontal : f.Vertical);
    clicaCelula(f, i);
    QTest::keyClicks(&f, palavra);
  }
  // A figure from the picker's answer, inserted at cell i through the panel's menu.
  void insereFigura(Cruzada& f, int i, const QString& resposta) {
    clicaCelula(f, i);
    cola(resposta);
    player::test::clickOn(f.Cmd_Fig);
    ASSERT_TRUE(f.mnFig->isVisible());
    QTest::mouseClick(f.mnFig, Qt::LeftButton, {}, f.mnFig->actionGeometry(f.mnInsereFig).center());
  }
  // "Fim", and "Sim" to the question: the lesson the hub got.
  lesson::Aula salva(Cruzada& f) {
    caixas_.setNextAnswer(vbYes);
    player::test::clickOn(f.BtFim);
    EXPECT_EQ(hub_.count(MSG_GRAVA_AULA), 1);
    return aulaEnviada();
  }
  // Item by item: its word, its figure with its code, sound and outline.
  static void confere(const lesson::Aula& a, const QList<Item>& esperados, int primeiroCodigo = 0) {
    ASSERT_TRUE(a.Pecas.isDimensioned());
    ASSERT_EQ(a.Pecas.ubound(1), esperados.size() + 1);
    for (int k = 0; k < esperados.size(); ++k) {
      SCOPED_TRACE(QStringLiteral("item %1").arg(k + 1).toStdString());
      const lesson::SubPeca& p = a.Pecas(k + 2, 1);
      const Item& e = esperados[k];
      EXPECT_EQ(p.Texto, e.texto);
      EXPECT_EQ(p.Figura, e.figura);
      EXPECT_EQ(p.Som, e.som);
      if (!e.retangulo.isEmpty()) {
        EXPECT_EQ(p.Contorno, e.retangulo);
      }
      if (k < primeiroCodigo || primeiroCodigo == 0) {
        EXPECT_EQ(p.CodFigura, e.figura.isEmpty() ? 0 : 100 + k);
        EXPECT_EQ(p.CodSom, e.som.isEmpty() ? 0 : 200 + k);
      }
    }
  }
};

// The demo's lessons, for its written sum.
class GradeAutoriaDaDemo : public GradeAutoria {
 protected:
  // The demo is installed before any hub of the tests registers: its
  // installation gives the process a window registry of its own.
  static void SetUpTestSuite() {
    GradeAutoria::SetUpTestSuite();
    (void)::tavelo::test::configuracaoDemo();
  }
};

// Opened and saved with no edit, a crossword and the demo's written sum come back item
// by item as they were stored; with words added before and after words that
// carry figures and a figure inserted, every word keeps its own figure, sound,
// outline and given letters, and what was added follows them.
TEST_F(GradeAutoriaDaDemo, AnOpenAndSaveGivesTheLessonBackAsAuthored) {
  struct Caso {
    const char* nome;
    std::function<LicaoGrade(GradeAutoria&)> licao;
    std::function<void(GradeAutoria&, Cruzada&)> edita;
    QList<Item> acrescidos;  // after the lesson's own items
  };
  const Caso casos[] = {
      {"CrosswordUnedited", [](GradeAutoria& t) { return t.cruzadinha(); }, {}, {}},
      {"NumberGridUnedited", [](GradeAutoria&) { return contaDeSomar(); }, {}, {}},
      {"NumberGridWithAWord",
       [](GradeAutoria&) { return contaDeSomar(); },
       [](GradeAutoria& t, Cruzada& f) { t.escreve(f, 109, QStringLiteral("OK")); },
       {Item{QStringLiteral("OK$109$2")}}},
      {"CrosswordWithWordsAndAFigure",
       [](GradeAutoria& t) { return t.cruzadinha(); },
       [](GradeAutoria& t, Cruzada& f) {
         t.escreve(f, 1, QStringLiteral("OI"));    // before every word
         t.escreve(f, 65, QStringLiteral("PA"));   // between ESTRELA and LUA
         t.escreve(f, 91, QStringLiteral("MAR"));  // after them all
         t.insereFigura(f, 100, QStringLiteral("C:\\Tavelo\\Fig\\bola.gif\t77"));
       },
       // What is new pairs as the lesson's items do: the first new word with the new figure.
       {Item{QStringLiteral("OI$1$2"), QStringLiteral("bola")}, Item{QStringLiteral("PA$65$2")},
        Item{QStringLiteral("MAR$91$2")}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const LicaoGrade l = c.licao(*this);
    Cruzada& f = monta(l);
    ASSERT_TRUE(f.loaded());
    if (c.edita) c.edita(*this, f);
    const lesson::Aula a = salva(f);
    QList<Item> esperados = l.itens;
    esperados += c.acrescidos;
    confere(a, esperados, l.itens.size());
    if (!c.acrescidos.isEmpty() && !c.acrescidos.front().figura.isEmpty()) {
      // The inserted figure lies inside the grid.
      const lesson::SubPeca& nova = a.Pecas(l.itens.size() + 2, 1);
      EXPECT_EQ(nova.CodFigura, 77);
      const QStringList n = nova.Contorno.split(QRegularExpression(QStringLiteral("[/&]")));
      ASSERT_EQ(n.size(), 4) << nova.Contorno.toStdString();
      for (const QString& v : n) {
        EXPECT_GE(v.toInt(), 0) << nova.Contorno.toStdString();
        EXPECT_LE(v.toInt(), 100) << nova.Contorno.toStdString();
      }
    }
    hub_.clear();
    core_.Descarrega_Atividade();
  }
}

// Given letters at crossings stay given on the authoring screen as in play,
// whichever word was laid last; the play screen's "Arquivo" stays hidden;
// the cursor's cell is framed apart from the other empty cells.
TEST_F(GradeAutoria, TheAuthoringScreenShowsTheLessonAsPlayDoes) {
  LicaoGrade l = cruzadinha();
  l.documento = QStringLiteral("palavras.htm");
  std::reverse(l.itens.begin(), l.itens.end());  // ESTRELA laid before CASA, and after it below
  for (int vez = 0; vez < 2; ++vez) {
    Cruzada& f = monta(l);
    EXPECT_TRUE(f.Letra.ehDada(43)) << "CASA's given S";
    EXPECT_FALSE(f.CmdArquivos->isVisible());
    core_.Descarrega_Atividade();
    std::reverse(l.itens.begin(), l.itens.end());
  }
  Cruzada& f = monta(l);
  clicaCelula(f, 90);
  const QImage quadro = f.PFundo->grab().toImage();
  const auto meio = [&](int i) {
    const QRectF r = f.Letra.geometria().retangulo(i);
    return quadro.copy(QRect(pixels(r.left()), pixels(r.top()), pixels(r.width()), pixels(r.height())));
  };
  EXPECT_NE(meio(90), meio(89)) << "the cursor's cell looks like any empty cell";
}

// A figure of the lesson selected and picked up but put down where it was
// keeps its stored outline to the point; one taken from the picker larger
// than the grid's free cells is made to fit among them, over no letter, and
// can still be resized by its handles; on a letter it is refused, and the
// picker's answer stays for a free cell.
TEST_F(GradeAutoria, FiguresKeepTheirOutlinesAndNewOnesFitTheFreeCells) {
  LicaoGrade l = cruzadinha();
  // A figure whose outline does not come back the same from its place in twips.
  l.itens << Item{QString(), QStringLiteral("bola"), QString(), QStringLiteral("53/40&63/30")};
  Cruzada& f = monta(l);
  for (int k = 1; k <= l.itens.size(); ++k) {
    ASSERT_NE(f.Imagem[k], nullptr);
    QTest::mouseDClick(f.Imagem[k], Qt::LeftButton);  // picked up
    QTest::mouseClick(f.Imagem[k], Qt::LeftButton);   // and put down, unmoved
  }
  QImage grande(336, 222, QImage::Format_RGB32);
  grande.fill(Qt::cyan);
  ASSERT_TRUE(QDir(pasta_.path()).mkpath(QFileInfo(arquivoDaFigura(QStringLiteral("peixe"))).path()));
  ASSERT_TRUE(grande.save(pasta_.filePath(arquivoDaFigura(QStringLiteral("peixe"))), "PNG"));
  const QString peixe = QStringLiteral("C:\\Tavelo\\Fig\\peixe.gif\t88");

  // On a letter of SOL: refused, nothing made, the answer kept.
  const int antes = f.NumFigs;
  insereFigura(f, 78, peixe);
  EXPECT_EQ(mensagens(), QStringList{QStringLiteral("A figura não pode cobrir as letras das palavras. Clique "
                                                    "numa casa vazia da grade e insira a figura de novo.")});
  EXPECT_EQ(f.NumFigs, antes);
  EXPECT_EQ(area(), peixe);

  // Below LUA and SOL, the fish takes the free rows under them, away from every letter.
  insereFigura(f, 91, peixe);
  const int n = l.itens.size() + 1;
  ASSERT_EQ(f.FigSelecionada, n) << mensagens().join(QLatin1Char('|')).toStdString();
  const std::optional<QRectF> lugar =
      retanguloDoTexto(f.FigSom[size_t(n)].Retangulo, LarguraNormal, AlturaFundo);
  ASSERT_TRUE(lugar) << f.FigSom[size_t(n)].Retangulo.toStdString();
  EXPECT_EQ(letrasCobertas(f, *lugar, 1), QList<int>{});
  const QRect tela = f.Figura[n]->geometry();
  EXPECT_EQ(
      letrasCobertas(f, QRectF(twips(tela.x()), twips(tela.y()), twips(tela.width()), twips(tela.height())),
                     2 * twips(1)),
      QList<int>{});
  EXPECT_GT(lugar->width(), 2 * f.Letra.geometria().LarguraCelula()) << "not fitted to the free cells";

  // Its right handle: pressed, the pointer moved over it to the right, pressed again.
  const QString antesDoAjuste = f.FigSom[size_t(n)].Retangulo;
  player::test::clickOn(f.Borda[2]);
  for (int passo = 0; passo < 10; ++passo)
    player::test::moveTo(f, f.Borda[2]->mapTo(&f, f.Borda[2]->rect().center()) + QPoint(4, 0));
  player::test::clickOn(f.Borda[2]);
  EXPECT_NE(f.FigSom[size_t(n)].Retangulo, antesDoAjuste);
  const std::optional<QRectF> ajustado =
      retanguloDoTexto(f.FigSom[size_t(n)].Retangulo, LarguraNormal, AlturaFundo);
  ASSERT_TRUE(ajustado);
  EXPECT_GT(ajustado->width(), lugar->width());

  const QString contorno = f.FigSom[size_t(n)].Retangulo.trimmed();
  const lesson::Aula a = salva(f);
  for (int k = 1; k <= l.itens.size(); ++k)
    EXPECT_EQ(a.Pecas(k + 1, 1).Contorno, l.itens[k - 1].retangulo) << k;
  const lesson::SubPeca& salvo = a.Pecas(l.itens.size() + 2, 1);
  ASSERT_EQ(salvo.CodFigura, 88);
  EXPECT_EQ(salvo.Contorno, contorno);
  const QStringList v = salvo.Contorno.split(QRegularExpression(QStringLiteral("[/&]")));
  ASSERT_EQ(v.size(), 4) << salvo.Contorno.toStdString();
  for (const QString& x : v) {
    EXPECT_GE(x.toInt(), 0) << salvo.Contorno.toStdString();
    EXPECT_LE(x.toInt(), 100) << salvo.Contorno.toStdString();
  }
  EXPECT_LT(v[0].toInt(), v[2].toInt());
  EXPECT_GT(v[1].toInt(), v[3].toInt());
}

// A word's closing given mark has a cell with no letter: a new figure beside
// it leaves that cell free as well as the letters.
TEST_F(GradeAutoria, ANewFigureLeavesAWordsGivenEndFree) {
  LicaoGrade l;
  l.itens << Item{QStringLiteral("XY!$45$2")};
  Cruzada& f = monta(l);
  ASSERT_TRUE(f.Letra.ehDada(47));
  QImage grande(336, 222, QImage::Format_RGB32);
  grande.fill(Qt::cyan);
  ASSERT_TRUE(QDir(pasta_.path()).mkpath(QFileInfo(arquivoDaFigura(QStringLiteral("peixe"))).path()));
  ASSERT_TRUE(grande.save(pasta_.filePath(arquivoDaFigura(QStringLiteral("peixe"))), "PNG"));
  const int n = f.NumFigs + 1;
  insereFigura(f, 48, QStringLiteral("C:\\Tavelo\\Fig\\peixe.gif\t88"));
  ASSERT_EQ(f.FigSelecionada, n) << mensagens().join(QLatin1Char('|')).toStdString();
  const std::optional<QRectF> lugar =
      retanguloDoTexto(f.FigSom[size_t(n)].Retangulo, LarguraNormal, AlturaFundo);
  ASSERT_TRUE(lugar) << f.FigSom[size_t(n)].Retangulo.toStdString();
  for (int celula : {45, 46, 47}) {
    const Geometria& g = f.Letra.geometria();
    const QRectF x = QRectF(g.Celula_Left(celula), g.Celula_Top(celula), g.LarguraCelula(), g.AlturaCelula())
                         .intersected(*lugar);
    EXPECT_FALSE(x.width() > 1 && x.height() > 1)
        << "covers cell " << celula << ": " << f.FigSom[size_t(n)].Retangulo.toStdString();
  }
}

TEST_F(GradeEmMontagem, ThePickerGetsTheConfigurationPathWholeWithItsBlanks) {
  QDir(pasta_.path()).mkpath(QStringLiteral("com brancos"));
  QFile programa(pasta_.filePath(QStringLiteral("com brancos/lumbra")));
  ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
  programa.write("#!/bin/sh\n");
  programa.close();
  programa.setPermissions(programa.permissions() | QFile::ExeOwner);
  Cruzada& f = monta(licao());
  // The configuration loaded from a folder whose name holds a blank.
  QFile::copy(pasta_.filePath(QStringLiteral("RUVO_CNF.TXT")),
              pasta_.filePath(QStringLiteral("com brancos/RUVO_CNF.TXT")));
  core_.coreState().Configuracao.Init(pasta_.filePath(QStringLiteral("com brancos/RUVO_CNF.TXT")),
                                      QStringLiteral("\\CADASTROS.MDB"));
  core_.coreState().Dir_Exe = QDir::toNativeSeparators(pasta_.filePath(QStringLiteral("com brancos")));
  RecordingProgramRunner programas;
  aperta(f, "Cmd_ListaFig");
  ASSERT_EQ(programas.calls.size(), 1);
  EXPECT_EQ(programas.calls[0].program, programa.fileName());
  EXPECT_EQ(programas.calls[0].arguments, QStringList{core_.coreState().Configuracao.caminhoArquivo()});
  EXPECT_TRUE(core_.coreState().Configuracao.caminhoArquivo().contains(QLatin1Char(' ')));
}

// The real manager refuses the grid (its lesson database has no lesson 9161):
// the refusal is said, the screen stays with its edits and the lesson does not end.
TEST_F(GradeEmMontagem, ARefusedSaveKeepsTheScreenOpen) {
  manager::test::RealManager gerenciador;
  hub_.setCaption(QStringLiteral("Nenhum hub"));
  QString erro;
  ASSERT_TRUE(gerenciador.start(&erro)) << erro.toStdString();
  Cruzada& f = monta(licao());
  caixas_.clear();
  caixas_.setNextAnswer(vbYes);
  aperta(f, "BtFim");
  EXPECT_EQ(mensagens().value(mensagens().size() - 1), MsgAulaRecusada);
  ASSERT_TRUE(f.loaded());
  EXPECT_TRUE(f.BtFim->isEnabled());
  EXPECT_TRUE(gerenciador.boxes().contains(QStringLiteral("A aula 9161 não foi gravada")))
      << gerenciador.boxes().toStdString();
}

TEST_F(GradeEmMontagem, NoEndsTheLessonWithoutSaving) {
  Cruzada& f = monta(licao());
  caixas_.setNextAnswer(vbNo);
  aperta(f, "BtFim");
  EXPECT_EQ(hub_.count(MSG_GRAVA_AULA), 0);
  EXPECT_EQ(hub_.count(MSG_ENCERRA), 1);
  EXPECT_FALSE(f.loaded());
}

TEST_F(GradeEmMontagem, PrintingPutsTheGridOnThePageAndBack) {
  LicaoGrade l = licao();
  Cruzada& f = monta(l);
  clicaCelula(f, 20);
  cola(QStringLiteral("bola.gif\t77"));
  escolhe(f, "Cmd_Fig", "mnFig", "mnInsereFig");
  const QPoint lugar = f.PFundo->pos();
  const QString pasta = tavelo::test::artefactsFolder(QStringLiteral("grid"));
  bool naPagina = false;
  QImage pagina;
  setPrintHandler([&](const PrintJob& job, PrintPrompt prompt) {
    naPagina =
        f.PFundo->parentWidget() == f.Pic_Print && f.Pic_Print->isVisible() && !f.CmbModoExec->isVisible();
    EXPECT_EQ(prompt, PrintPrompt::WithoutDialog);
    EXPECT_EQ(job.title, QStringLiteral("Tavelo - Palavras Cruzadas"));
    pagina = f.grab().toImage();
    return printToPdf(job, pasta + QStringLiteral("/grade_impressa.pdf"));
  });
  imprime();
  setPrintHandler({});
  EXPECT_TRUE(naPagina);
  EXPECT_TRUE(pagina.save(pasta + QStringLiteral("/grade_impressa.png")));
  EXPECT_GT(QFileInfo(pasta + QStringLiteral("/grade_impressa.pdf")).size(), 0);
  EXPECT_EQ(f.PFundo->parentWidget(), &f);
  EXPECT_EQ(f.PFundo->pos(), lugar);
  EXPECT_FALSE(f.Pic_Print->isVisible());
  EXPECT_FALSE(f.CmbModoExec->isVisible());  // hidden in authoring, and so again
}

TEST_F(GradeEmMontagem, AFailedPrintInPlayLeavesTheGridAndTheCorrectionListBack) {
  Cruzada& jogo = inicia(licao());
  ASSERT_TRUE(jogo.CmbModoExec->isVisible());
  RecordingPrinter impressora;
  impressora.answer = PrintStatus::Failed;
  imprime();
  ASSERT_EQ(impressora.prints.size(), 1);
  EXPECT_EQ(jogo.PFundo->parentWidget(), &jogo);
  EXPECT_TRUE(jogo.CmbModoExec->isVisible());
}

}  // namespace
}  // namespace tavelo::player::grade::test
