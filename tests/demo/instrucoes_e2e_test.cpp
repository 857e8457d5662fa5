// A look at the demo's instructions on a virtual display: the real manager
// walks the memory and counting script in the real player, and the counting
// and composition lessons open with their instruction written on the form
// (pictures demo_instrucao_<kind>.png in the build's artefacts).
#include "e2e/demo_pupil.h"

namespace tavelo::test {
namespace {

constexpr int kMemoriaEContagem = 9003;

// Dark pixels of a picture: the letters of a text on a light box.
int escuros(const QImage& im) {
  int n = 0;
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) n += qGray(im.pixel(x, y)) < 90 ? 1 : 0;
  return n;
}

TEST_F(DemoPupil, CountingAndCompositionOpenWithTheirInstruction) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kMemoriaEContagem));
  const QString contagem =
      ate(QStringLiteral("Contagem"), {QStringLiteral("Jogo da memória"), QStringLiteral("Jogo da memória"),
                                       QStringLiteral("Jogo da memória"), QStringLiteral("Contagem")});
  ASSERT_FALSE(contagem.isEmpty());
  foto(contagem, QStringLiteral("demo_instrucao_contar"));
  // The problem box of the button strip (1020, 7320; 8415 x 855) holds the sentence.
  EXPECT_GT(escuros(recorte(tela(contagem), 1020 + 60, 7320 + 60, 8415 - 120, 855 - 120)), 150);

  const QString composicao = ate(QStringLiteral("Composição"), {QStringLiteral("Contagem")});
  ASSERT_FALSE(composicao.isEmpty());
  foto(composicao, QStringLiteral("demo_instrucao_compor"));
  // The board's text line (360, 5520; 11295 x 405) says what to do.
  EXPECT_GT(escuros(recorte(tela(composicao), 360, 5520, 11295, 405)), 150);
}

}  // namespace
}  // namespace tavelo::test
