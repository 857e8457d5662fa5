// The block runner's windows with the suite's font and style: every caption,
// title, header and value shows whole in its control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "blocks/forms/f_alunos.h"
#include "blocks/forms/f_atencao.h"
#include "blocks/forms/f_aux.h"
#include "blocks/forms/f_graficos.h"
#include "blocks/forms/f_princip.h"
#include "blocks/forms/f_zududo.h"
#include "common/ui/aplicacao.h"
#include "support/caption_check.h"
#include "support/fotos.h"
#include "tests/blocks/programa_na_tela.h"

namespace tavelo::blocks {
namespace {

using test::Licao;
using test::Roteiro;

class Legendas : public ProgramaNaTela {
 protected:
  void SetUp() override {
    preparaAplicacao(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    ProgramaNaTela::SetUp();
    inst.escreveBloco(
        "0325MAF1.kbx",
        test::textoBloco(
            {Roteiro{"Adição e Subtração", "4001", {Licao{"a", test::linhaAula(1)}}, "", "Somar até dez"},
             Roteiro{"Números até Cem", "4002", {Licao{"c", test::linhaAula(3)}}}},
            "Março", "Contar e somar"));
  }
};

void confereJanela(const QWidget& w) {
  const QList<tavelo::test::TextoCortado> cortados = tavelo::test::textosCortados(&w);
  EXPECT_TRUE(cortados.isEmpty()) << w.objectName().toStdString() << ":\n"
                                  << tavelo::test::descreve(cortados).toStdString();
}

TEST_F(Legendas, EveryWindowShowsItsTextsWhole) {
  ASSERT_TRUE(start(" /ESCOLA:"));
  confereJanela(programa.fPrincip());
  confereJanela(programa.fAux());
  EXPECT_TRUE(tavelo::test::guardaFoto(
      tavelo::test::juntaFotos({programa.fPrincip().grab().toImage(), programa.fAux().grab().toImage()}),
      "captions", "item04_after_zududo_principal.png"));
  programa.fPrincip().ImgBloco_Click(9);
  confereJanela(programa.fZududo());
  confereJanela(programa.fAlunos());
  EXPECT_TRUE(tavelo::test::guardaFoto(programa.fAlunos().grab().toImage(), "captions",
                                       "item04_after_zududo_cadastro.png"));
  confereJanela(programa.fGraficos());
  FAtencao aviso;
  confereJanela(aviso);
}

// The discipline pictures: white names on a coloured square. A name cut by its
// box reaches the box's side; a whole one leaves the columns there free of white.
TEST_F(Legendas, TheDisciplinesNamesFitTheirPictures) {
  for (int i = 1; i <= 10; ++i) {
    const QImage im = figuraDisciplina(i);
    const int lado = im.width();
    for (int x : {6, lado - 7}) {
      int brancos = 0;
      for (int y = 6; y < lado - 6; ++y) brancos += qGray(im.pixel(x, y)) > 235 ? 1 : 0;
      EXPECT_EQ(brancos, 0) << FPrincip::ImgDisc(i).toStdString() << " at column " << x;
    }
  }
}

}  // namespace
}  // namespace tavelo::blocks
