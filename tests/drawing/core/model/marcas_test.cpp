// Event marks: the line of one mark, the alternation of presses, and the
// append to the marks file after what the hub wrote.
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/util/util_texto.h"
#include "drawing/core/model/marcas.h"

namespace tavelo::drawing {
namespace {

TEST(Marcas, ALineIsOneClockReadingTheCodeInEightPlacesAndCrLf) {
  EXPECT_EQ(MarcasEventos::linha(QTime(14, 3, 7, 250), 4), QStringLiteral("14:03:07.250       4\r\n"));
  EXPECT_EQ(MarcasEventos::linha(QTime(0, 0, 0, 999), 99, QStringLiteral("x.wav")),
            QStringLiteral("00:00:00.999      99 :arq=x.wav\r\n"));
}

TEST(Marcas, LeftPressesAlternate20And21AndAnyOtherMarkStartsAgainAt20) {
  MarcasEventos m;
  int ms = 0;
  m.setRelogio([&] { return QTime(9, 0, 0).addMSecs(ms += 10); });
  m.registraPressao();
  m.registraPressao();
  m.registraPressao();
  m.Registra_Evento(1);
  m.registraPressao();
  EXPECT_EQ(m.texto(),
            QStringLiteral("09:00:00.010      20\r\n09:00:00.020      21\r\n09:00:00.030      20\r\n"
                           "09:00:00.040       1\r\n09:00:00.050      20\r\n"));
  EXPECT_EQ(m.UltimoEvento(), 20);
}

TEST(Marcas, WritingAppendsAfterTheHubsLinesAndKeepsTheCollection) {
  QTemporaryDir dir;
  const QString arquivo = QDir(dir.path()).filePath("run.mar");
  ASSERT_TRUE(utilTexto().GravaArquivo(arquivo, QStringLiteral("hub\r\n")));
  MarcasEventos m;
  m.setRelogio([] { return QTime(10, 0, 0); });
  m.arquivo = arquivo;
  m.Registra_Evento(0);
  m.limpa();  // a lesson started from the database: only its own marks go out
  m.Registra_Evento(0);
  m.Registra_Evento(99);
  ASSERT_TRUE(m.Grava_Eventos());
  EXPECT_EQ(utilTexto().LeArquivo(arquivo),
            QStringLiteral("hub\r\n10:00:00.000       0\r\n10:00:00.000      99\r\n"));
  EXPECT_FALSE(m.texto().isEmpty());
}

// A lesson that stays after its close (its drawing not stored) is closed
// again later: the second write adds only what came after the first.
TEST(Marcas, EachWriteAddsWhatCameSinceTheLastOne) {
  QTemporaryDir dir;
  const QString arquivo = QDir(dir.path()).filePath("run.mar");
  MarcasEventos m;
  int ms = 0;
  m.setRelogio([&] { return QTime(10, 0, 0).addMSecs(ms += 10); });
  m.arquivo = arquivo;
  m.Registra_Evento(0);
  m.Registra_Evento(99);
  ASSERT_TRUE(m.Grava_Eventos());
  m.registraPressao();
  m.Registra_Evento(99);
  ASSERT_TRUE(m.Grava_Eventos());
  ASSERT_TRUE(m.Grava_Eventos());
  EXPECT_EQ(utilTexto().LeArquivo(arquivo), m.texto());
  EXPECT_EQ(m.texto().count(QStringLiteral("\r\n")), 4);
}

// A marks file that cannot be written keeps its lines: the next write adds
// them first, each to its own file, then its own; nothing is written twice.
TEST(Marcas, LinesThatCouldNotBeWrittenWaitForTheNextWrite) {
  QTemporaryDir dir;
  const QString pasta = QDir(dir.path()).filePath("mar");
  const QString primeiro = pasta + QStringLiteral("/a.mar");
  const QString segundo = QDir(dir.path()).filePath("b.mar");
  MarcasEventos m;
  m.setRelogio([] { return QTime(10, 0, 0); });
  m.arquivo = primeiro;  // its folder is not there yet
  m.Registra_Evento(0);
  EXPECT_FALSE(m.Grava_Eventos());
  EXPECT_TRUE(m.pendentes());
  m.limpa();
  m.Registra_Evento(99);
  EXPECT_FALSE(m.Grava_Eventos());  // the same file still cannot be written
  ASSERT_TRUE(QDir().mkpath(pasta));
  m.limpa();
  m.arquivo = segundo;
  m.Registra_Evento(20);
  ASSERT_TRUE(m.Grava_Eventos());
  EXPECT_FALSE(m.pendentes());
  EXPECT_EQ(utilTexto().LeArquivo(primeiro),
            QStringLiteral("10:00:00.000       0\r\n10:00:00.000      99\r\n"));
  EXPECT_EQ(utilTexto().LeArquivo(segundo), QStringLiteral("10:00:00.000      20\r\n"));
  ASSERT_TRUE(m.Grava_Eventos());  // the lines that waited are not added again
  EXPECT_EQ(utilTexto().LeArquivo(primeiro),
            QStringLiteral("10:00:00.000       0\r\n10:00:00.000      99\r\n"));
}

}  // namespace
}  // namespace tavelo::drawing
