// The calculator's forms with the suite's font and style, holding the demo's
// exercise grid and worksheet: every caption, header and value shows whole.
#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "calc/forms/f_calc.h"
#include "calc/forms/f_confere.h"
#include "calc/forms/f_plan.h"
#include "calc/forms/program.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/aplicacao.h"
#include "support/caption_check.h"
#include "support/fotos.h"
#include "support/input.h"
#include "support/recording_msgbox.h"
#include "tests/calc/calc_fixture.h"
#include "tests/calc/program_fixture.h"

namespace tavelo::calc {
namespace {

using test::lessonWith;

// The draw of the random numbers: low, middle and high values.
struct Legendas : ::testing::TestWithParam<float>, test::ProgramaCalc {
  tavelo::test::RecordingMessageBoxes boxes;

  void SetUp() override {
    preparaAplicacao(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    iniciaPrograma(GetParam());
  }
  void TearDown() override { encerraPrograma(); }
};

// The overlaps the calculator's design means: the running tape reaches down
// over the top of its "Apaga Lista" label, and authoring's end button lies
// over the bottom of the tape, beside the activity label.
const QList<tavelo::test::ParDesenhado> kDesenhados = {{"Lbl_Apaga", "Lst_Visor"},
                                                       {"Bt_Fim", "Lst_Visor"},
                                                       {"Bt_Fim", "Lbl_Atividade"},
                                                       {"Lbl_Atividade", "Lst_Visor"}};

// Every text shows whole and no two controls lie one over the other beyond the design's.
void confereJanela(const QWidget& w) {
  const QList<tavelo::test::TextoCortado> cortados = tavelo::test::textosCortados(&w);
  EXPECT_TRUE(cortados.isEmpty()) << w.objectName().toStdString() << ":\n"
                                  << tavelo::test::descreve(cortados).toStdString();
  const auto sobrepostos = tavelo::test::controlesSobrepostos(&w, kDesenhados);
  EXPECT_TRUE(sobrepostos.isEmpty()) << w.objectName().toStdString() << ":\n"
                                     << tavelo::test::descreve(sobrepostos).toStdString();
}

TEST_P(Legendas, CalculatorWithTheExerciseGridAndItsKey) {
  lesson(lessonWith(16, 4, 2, 1,
                    {{1, 1, "Nº"},
                     {1, 2, "Primeiro"},
                     {1, 3, "Segundo"},
                     {1, 4, "Resultado"},
                     {2, 1, "1"},
                     {2, 2, "<RNC>"},
                     {2, 3, "<RND>"},
                     {2, 4, "<B+C>"},
                     {3, 1, "2"},
                     {3, 2, "<RNM>"},
                     {3, 3, "<RN1>"},
                     {3, 4, "<B/C>"},
                     {4, 1, ""},
                     {4, 2, ""},
                     {4, 3, "Total"},
                     {4, 4, "<[+D(1:2)]>"}}));
  confereJanela(program->fCalc());
  confereJanela(program->fConfere());
  if (GetParam() > 0.9f) {
    EXPECT_TRUE(tavelo::test::guardaFoto(program->fCalc().grab().toImage(), "captions",
                                         "item04_after_calc_grade.png"));
  }
}

TEST_P(Legendas, WorksheetWithTheDemosValues) {
  lesson(
      lessonWith(21, 10, 1, 3,
                 {{1, 1, "Número"},
                  {1, 2, "Unidades"},
                  {1, 3, "Dezenas"},
                  {1, 4, "Centenas"},
                  {1, 5, "U+D+C"},
                  {1, 6, "Cópia"},
                  {1, 7, "Dobro"},
                  {1, 8, "Metade"},
                  {1, 10, "Seu número"},
                  {2, 1, "<RNC>"},
                  {2, 2, "<UCC(1,1)>"},
                  {2, 3, "<DCC(1,1)>"},
                  {2, 4, "<CCC(1,1)>"},
                  {2, 5, "<[+L(1:3)]>"},
                  {2, 6, "<PCC(1,1)>"},
                  {2, 7, "<[C(1,1)*2]>"},
                  {2, 8, "<[C(1,1)/2]>"},
                  {3, 1, "Milhar"},
                  {3, 2, "<RNM>"},
                  {3, 5, "Pares"},
                  {5, 1, "Produto"},
                  {5, 2, "Preço"},
                  {5, 3, "Quantidade"},
                  {5, 4, "Total"},
                  {6, 1, "Caderno"},
                  {6, 2, "<RN1I>"},
                  {6, 3, "<RN1>"},
                  {6, 4, "<BxC>"},
                  {21, 1, "Complete as células verdes e clique em Confere. As vermelhas estavam erradas."}}));
  confereJanela(program->fPlan());
  if (GetParam() > 0.9f) {
    EXPECT_TRUE(tavelo::test::guardaFoto(program->fPlan().grab().toImage(), "captions",
                                         "item04_after_calc_planilha.png"));
  }
}

INSTANTIATE_TEST_SUITE_P(Sorteios, Legendas, ::testing::Values(0.03f, 0.5f, 0.97f));

// The authoring screen, narrow (the calculator alone) and wide (with the
// exercise grid): no two controls lie one over the other beyond the design's,
// every text shows whole, and "Apaga Planilha" reads in its own font.
TEST(LegendasDeMontagem, NoControlCoversAnotherAndEveryTextReads) {
  preparaAplicacao(*qobject_cast<QApplication*>(QCoreApplication::instance()));
  QTemporaryDir dir;
  const QByteArray oldRuntime = qgetenv("TAVELO_RUNTIME_DIR");
  qputenv("TAVELO_RUNTIME_DIR", dir.filePath("run").toUtf8());
  tavelo::test::RecordingMessageBoxes boxes;
  for (const int atividade : {1, 2}) {
    Program program(RandomSource([] { return 0.5f; }));
    program.inicia(QStringLiteral("/MT:"));
    program.core().TrataWM_COPYDATA(
        MSG_TEXTO_AULA, lessonWith(16, 4, atividade, 1, {{1, 1, "Nº"}, {1, 2, "Parcela"}, {2, 2, "<RND>"}})
                            .Monta_TextoAula());
    F_Calc& f = program.fCalc();
    ASSERT_TRUE(f.isVisible());
    SCOPED_TRACE(atividade);
    confereJanela(f);
    auto* confere = f.findChild<QPushButton*>(QStringLiteral("Bt_Confere"));
    ASSERT_NE(confere, nullptr);
    EXPECT_EQ(confere->text(), "Apaga Planilha");
    EXPECT_LE(QFontMetrics(confere->font()).horizontalAdvance(confere->text()) + 8, confere->width())
        << "one line in the button's own font";
    EXPECT_TRUE(tavelo::test::guardaFoto(f.grab().toImage(), "captions",
                                         QStringLiteral("calc_montagem_atividade_%1.png").arg(atividade)));
  }
  qputenv("TAVELO_RUNTIME_DIR", oldRuntime);
}

// The messages of a division by zero and of a result too wide for the
// display show whole on the display and the tape.
TEST_P(Legendas, TheKeypadsMessagesReadWhole) {
  const struct {
    const char* keys;
    QString message;
  } cases[] = {{"8/0=", MsgDivisaoPorZero}, {"99999999x99999999x99=", MsgExcedeVisor}};
  for (const auto& c : cases) {
    lesson(lessonWith(16, 4, 1, 1, {{1, 1, "Calculadora"}}));
    for (const char* k = c.keys; *k; ++k) {
      const int op = QByteArray("+-x/").indexOf(*k) + 1;
      const QString name = *k == '=' ? QStringLiteral("Bt_Igual")
                           : op > 0  ? QStringLiteral("Bt_Operador_%1").arg(op)
                                     : QStringLiteral("Bt_Number_%1").arg(QChar::fromLatin1(*k));
      tavelo::test::clickThrough(tavelo::test::named(program->fCalc(), name));
    }
    EXPECT_EQ(program->core().teclado.visor(), c.message) << c.keys;
    confereJanela(program->fCalc());
  }
}

}  // namespace
}  // namespace tavelo::calc
