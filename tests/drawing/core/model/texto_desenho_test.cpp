// The drawing text of ".vdx" files: what the writer writes, what the reader
// makes of it and of texts written elsewhere, and that a written drawing
// reads back the same.
#include <gtest/gtest.h>

#include "drawing/core/model/texto_desenho.h"

namespace tavelo::drawing {
namespace {

// Builds an object whose order equals its sequence, coloured 255 with colour code 4.
ObjetoAula objeto(qint16 seq, qint32 tipo, float x1, float y1, float x2, float y2,
                  const QString& detalhe = {}) {
  ObjetoAula o;
  o.OB_Sequencia = seq;
  o.OB_Ordem = seq;
  o.TP_Cod = tipo;
  o.OB_X1 = x1;
  o.OB_Y1 = y1;
  o.OB_X2 = x2;
  o.OB_Y2 = y2;
  o.OB_Detalhe = detalhe;
  o.CR_Rgb = 255;
  o.CR_Cod = 4;
  return o;
}

// Slots 0 and 2 of each list are empty, so the writer and reader must step over holes. Object 3 is
// a fixed text with fractional coordinates. The stamp and picture file names let the codes be
// checked against what is read.
Desenho exemplo() {
  Desenho d;
  d.cabecalho = {11,
                 QStringLiteral("CASA"),
                 QStringLiteral("21"),
                 QStringLiteral("APITO"),
                 0xC0C0C0,
                 QStringLiteral("Uma casa no campo")};
  // Sequence numbers 1 and 2 sit in slots 1 and 3, leaving slot 2 as the hole.
  d.Objetos = {ObjetoAula{}, objeto(1, 1, 100, 200, 300, 400), ObjetoAula{},
               objeto(2, 9, 12.5f, 13.25f, 400, 470.75f, QStringLiteral("Casa;14.25"))};
  d.Objetos[3].OB_Fixo = true;
  d.Objetos[1].FI_NomeArq = QStringLiteral("TRIAN04C");
  d.Carimbos = {Carimbo{}, Carimbo{QStringLiteral("BOLA"), 11, 1}, Carimbo{},
                Carimbo{QStringLiteral("CASA"), 12, 3}};
  d.Icones = {Carimbo{}, Carimbo{}, Carimbo{QStringLiteral("SOL"), 13, 9},
              Carimbo{QStringLiteral("LUA"), 14, 2}};
  return d;
}

// The empty drawing writes an empty objects part, <CR> and <IC>. Reading it answers 0 and clears
// the object and picture that lido held before.
TEST(TextoDesenho, AnEmptyDrawingIsItsHeaderTheEndOfObjectsAndNoPictures) {
  Desenho d;
  d.cabecalho.SO_Cod = QStringLiteral("0");
  EXPECT_EQ(Monta_Texto_Desenho(d), QStringLiteral("2<A>1<M>0<D>0<D>0<D><D><D><DS><CR><IC>"));
  Desenho lido;
  lido.Objetos = {ObjetoAula{}, objeto(1, 1, 0, 0, 1, 1)};
  lido.Icones = {Carimbo{}, Carimbo{QStringLiteral("SOL"), 13, 1}};
  EXPECT_EQ(Le_Texto_Desenho(Monta_Texto_Desenho(d), lido), 0);
  EXPECT_EQ(limite(lido.Objetos), 0);
  EXPECT_EQ(limite(lido.Carimbos), 0);
  EXPECT_TRUE(lido.Estrutura_Vazia(1));
  EXPECT_TRUE(lido.Estrutura_Vazia(2));
  EXPECT_TRUE(lido.Estrutura_Vazia(3));
}

// Fields are written in this order: colour code, detail, False for OB_Fixo, sequence, order, kind.
// The coordinates follow as X1, X2, Y1, Y2, so 300 comes before 20.
TEST(TextoDesenho, ObjectValuesAreWrittenInTheirOrderWithAPointAsDecimalMark) {
  Desenho d;
  d.cabecalho.SO_Cod = QStringLiteral("0");
  d.Objetos = {ObjetoAula{}, objeto(1, 9, 12.5f, 20, 300, 470.75f, QStringLiteral("Oi;14.25"))};
  EXPECT_EQ(
      Monta_Texto_Desenho(d),
      QStringLiteral("2<A>1<M>0<D>0<D>0<D><D><D><DS>"
                     "4<O>0<O>0<O>255<O>Oi;14.25<O><O>False<O><O>1<O>1<O><O>9<O>12.5<O>300<O>20<O>470.75<OB>"
                     "<CR><IC>"));
}

// Atividade 5 and ModoAtual 3 do not come back: the reader gives 2 and 1. It also fills a
// 14-colour palette. Stamp and picture codes are not written, so they read back as 0.
TEST(TextoDesenho, ADrawingReadsBackTheSameApartFromActivityModeAndPalette) {
  Desenho d = exemplo();
  d.Atividade = 5;
  d.ModoAtual = 3;
  Desenho lido;
  lido.Icones = {Carimbo{}, Carimbo{QStringLiteral("ICONE"), 9, 2}};
  ASSERT_EQ(Le_Texto_Desenho(Monta_Texto_Desenho(d), lido), 0);
  EXPECT_EQ(lido.cabecalho, d.cabecalho);
  // The empty place of the deleted object is no object.
  EXPECT_EQ(lido.Objetos, (QList<ObjetoAula>{ObjetoAula{}, d.Objetos[1], d.Objetos[3]}));
  // Stamps and pictures without a file are not written, and come back without their codes.
  ASSERT_EQ(limite(lido.Carimbos), 2);
  EXPECT_EQ(lido.Carimbos[1], (Carimbo{QStringLiteral("BOLA"), 0, 1}));
  EXPECT_EQ(lido.Carimbos[2], (Carimbo{QStringLiteral("CASA"), 0, 3}));
  EXPECT_EQ(lido.Icones, (QList<Carimbo>{Carimbo{}, Carimbo{QStringLiteral("SOL"), 0, 9},
                                         Carimbo{QStringLiteral("LUA"), 0, 2}}));
  EXPECT_EQ(lido.Atividade, 2);
  EXPECT_EQ(lido.ModoAtual, 1);
  EXPECT_EQ(lido.AtividadesModos.size(), 2);
  ASSERT_EQ(limite(lido.Cores), 14);
  EXPECT_EQ(lido.Cores[3].CR_Rgb, 33023);  // orange: 255 + 256 * 128
  EXPECT_EQ(lido.Cores[13].CR_Rgb, 4210816);
}

struct CasoNumero {
  const char* texto;
  double valor;
};
class NumeroDesenho : public ::testing::TestWithParam<CasoNumero> {};

// Leading spaces are skipped and reading stops at the first character that cannot continue the
// number. So "8.5,2" is 8.5 and "-3,25x" is -3.25. Empty or non-numeric text gives 0, and so does
// 1e999, which is past the double range.
TEST_P(NumeroDesenho, ReadsAPointOrACommaAndStopsAtTheFirstOtherCharacter) {
  EXPECT_DOUBLE_EQ(numeroDesenho(QString::fromUtf8(GetParam().texto)), GetParam().valor);
}

INSTANTIATE_TEST_SUITE_P(Casos, NumeroDesenho,
                         ::testing::Values(CasoNumero{"12.5", 12.5}, CasoNumero{"12,5", 12.5},
                                           CasoNumero{"  -3,25x", -3.25}, CasoNumero{"007", 7},
                                           CasoNumero{"", 0}, CasoNumero{"abc", 0}, CasoNumero{"1e999", 0},
                                           CasoNumero{"8.5,2", 8.5}));

// Header, object and stamp fields use commas as decimal marks, leading zeros and truth words. Code
// 007 reads as "7". The pairs 12,5 and 13,5 land in X1 and X2, and 1,25 in Y1. Both "true" and -1
// make OB_Fixo true. A stamp with an empty number gets 0.
TEST(TextoDesenho, TextsWrittenElsewhereReadTheirCommasCodesAndTruthWords) {
  const QString texto = QStringLiteral(
      "3<A>2<M>5<D>007<D>255<D>F<D>S<D>desc<DS>"
      "1<O>2<O>3<O>4<O>d<O>f<O>true<O>t<O>2<O>1<O>s<O>6<O>12,5<O>13,5<O>1,25<O>2<OB>"
      "0<O>0<O>0<O>0<O><O><O>-1<O><O>0<O>0<O><O>1<O>0<O>0<O>0<O>0<OB>"
      "<CR>A<C>1<CR>B<C><CR>");
  Desenho d;
  Le_Texto_Desenho(texto, d);
  EXPECT_EQ(d.Atividade, 3);
  EXPECT_EQ(d.ModoAtual, 2);
  EXPECT_EQ(d.cabecalho.SO_Cod, QStringLiteral("7"));
  EXPECT_EQ(d.cabecalho.DS_Texto, QStringLiteral("desc"));
  ASSERT_EQ(limite(d.Objetos), 2);
  EXPECT_EQ(d.Objetos[1].OB_X1, 12.5f);
  EXPECT_EQ(d.Objetos[1].OB_X2, 13.5f);
  EXPECT_EQ(d.Objetos[1].OB_Y1, 1.25f);
  EXPECT_TRUE(d.Objetos[1].OB_Fixo);
  EXPECT_EQ(d.Objetos[1].TP_Cod, 6);
  EXPECT_TRUE(d.Objetos[2].OB_Fixo);  // a number other than 0 is true
  ASSERT_EQ(limite(d.Carimbos), 2);
  EXPECT_EQ(d.Carimbos[2], (Carimbo{QStringLiteral("B"), 0, 0}));
}

// Tags are removed until none is left. In a<O>b<<D>DS>c, dropping <O> and then <D> forms <DS>,
// which is also dropped, leaving abc.
TEST(TextoDesenho, TagStringsInValuesAreLeftOutSoThatTheDrawingReadsBackWhole) {
  Desenho d = exemplo();
  d.cabecalho.DS_Texto = QStringLiteral("a<O>b<<D>DS>c");
  d.Objetos[1].OB_Detalhe = QStringLiteral("<OB>x<CR>");
  d.Carimbos[1].Arquivo = QStringLiteral("BO<C>LA");
  Desenho lido;
  Le_Texto_Desenho(Monta_Texto_Desenho(d), lido);
  EXPECT_EQ(lido.cabecalho.DS_Texto, QStringLiteral("abc"));
  EXPECT_EQ(lido.Objetos[1].OB_Detalhe, QStringLiteral("x"));
  ASSERT_EQ(limite(lido.Objetos), 2);  // the deleted object's empty place is skipped
  EXPECT_EQ(lido.Objetos[2].OB_Detalhe, QStringLiteral("Casa;14.25"));
  EXPECT_EQ(lido.Carimbos[1].Arquivo, QStringLiteral("BOLA"));
  EXPECT_EQ(limite(lido.Carimbos), 2);
}

// Text with no tags answers 0. It leaves no objects, sound code "0" and the 14 colours. For 205
// object records of kind 1 the reader answers 5 and keeps 200.
TEST(TextoDesenho, AMalformedTextLoadsWhatItCanAndMoreThan200ObjectsKeep200) {
  Desenho d;
  EXPECT_EQ(Le_Texto_Desenho(QStringLiteral("isto não é um desenho"), d), 0);
  EXPECT_TRUE(d.Estrutura_Vazia(1));
  EXPECT_EQ(d.cabecalho.SO_Cod, QStringLiteral("0"));
  EXPECT_EQ(limite(d.Cores), 14);

  QString muitos = QStringLiteral("2<A>1<M><D><D><D><D><D><DS>");
  for (int i = 0; i < 205; ++i)
    muitos += QStringLiteral("<O><O><O><O><O><O><O><O><O><O><O>1<O><O><O><O><OB>");
  EXPECT_EQ(Le_Texto_Desenho(muitos + QStringLiteral("<CR>"), d), 5);
  EXPECT_EQ(limite(d.Objetos), 200);
}

// The pictures follow the last stamp: the text up to them is the text a
// drawing without pictures gives, so that a reader that knows only the stamps
// reads the same drawing; a text without them (an older one) is a drawing
// without pictures, whatever an earlier drawing held.
TEST(TextoDesenho, ColourButtonPicturesFollowTheStampsAndAnOlderTextHasNone) {
  // chopped(4) drops the final <IC> of a drawing with no pictures, leaving text that ends at <CR>
  // as an older text would. Reading that text empties the pictures lido held, and writing it again
  // gives no pictures.
  Desenho d = exemplo();
  const QString texto = Monta_Texto_Desenho(d);
  Desenho semFiguras = d;
  semFiguras.Icones.clear();
  const QString antigo = Monta_Texto_Desenho(semFiguras).chopped(4);
  ASSERT_TRUE(antigo.endsWith(QStringLiteral("<CR>")));
  EXPECT_TRUE(texto.startsWith(antigo));
  EXPECT_EQ(texto.mid(antigo.size()), QStringLiteral("SOL<C>9<IC>LUA<C>2<IC>"));
  Desenho lido;
  const QList<Carimbo> emMemoria = {Carimbo{}, Carimbo{QStringLiteral("ICONE"), 9, 2}};
  lido.Icones = emMemoria;
  Le_Texto_Desenho(antigo, lido);
  EXPECT_TRUE(lido.vazia(Estrutura::Icones));
  // Written again, it stays without pictures.
  EXPECT_TRUE(Monta_Texto_Desenho(lido).endsWith(QStringLiteral("<CR><IC>")));
  EXPECT_EQ(limite(lido.Carimbos), 2);
  EXPECT_EQ(limite(lido.Objetos), 2);
}

// A drawing saved with 200 objects of which 100 were deleted holds 100:
// the next 100 the pupil draws fit.
TEST(TextoDesenho, TheEmptyPlacesOfDeletedObjectsAreSkippedAndNotCounted) {
  // Every third of 300 slots holds an object. The other 200 are empty places that are skipped, so
  // slot i of what is read holds sequence 3 * i.
  Desenho d;
  d.Objetos = QList<ObjetoAula>(1);
  for (int i = 1; i <= 300; ++i) d.Objetos << (i % 3 == 0 ? objeto(qint16(i), 2, 0, 0, 5, 5) : ObjetoAula{});
  Desenho lido;
  EXPECT_EQ(Le_Texto_Desenho(Monta_Texto_Desenho(d), lido), 0);
  ASSERT_EQ(limite(lido.Objetos), 100);
  for (int i = 1; i <= 100; ++i) EXPECT_EQ(lido.Objetos[i].OB_Sequencia, 3 * i) << i;
}

}  // namespace
}  // namespace tavelo::drawing
