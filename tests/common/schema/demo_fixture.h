/*
 * Gives every test a fresh demo installation. SetUp points TAVELO_SYSDIR at a "sistema" folder
 * inside a temporary directory, lays out "dados" and "bin" folders beside it, and runs
 * demo::instala, which fills cfg_ with the configuration file's path; TearDown unsets the
 * variable. dados() builds paths inside the data folder. contagens() opens the lesson and pupil
 * databases through BD and counts the rows of a fixed list of tables into a map, so two runs can
 * be compared. caixas_ records message boxes for the tests to check.
 */
#pragma once
// A demo installation laid out in a temporary folder (its system folder too),
// for the tests of the installation.
#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/db/bd.h"
#include "demo/instalacao.h"
#include "support/recording_msgbox.h"

namespace tavelo::test {

class DemoTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    qputenv("TAVELO_SYSDIR", QDir(dir_.path()).filePath("sistema").toUtf8());
    instalacao_ = {QDir(dir_.path()).filePath("dados"), QDir(dir_.path()).filePath("bin")};
    QString erro;
    ASSERT_TRUE(tavelo::demo::instala(instalacao_, &cfg_, &erro)) << erro.toStdString();
  }
  void TearDown() override { qunsetenv("TAVELO_SYSDIR"); }

  QString dados(const QString& nome) const { return QDir(instalacao_.pastaDados).filePath(nome); }

  // Row counts of every demo table, to compare runs.
  QMap<QString, int> contagens() {
    QMap<QString, int> n;
    tavelo::BD bd;
    EXPECT_TRUE(bd.Source(dados("RUVO.MDB")));
    for (const char* t : {"DI_Disciplinas", "PR_Projeto", "PRxDI", "TO_Topicos", "TE_Temas", "NI_Niveis",
                          "RO_Roteiros", "ROxAU", "ROxCL", "CL_ClassificaBancoDeDados", "AU_Aulas",
                          "SP_SubPecas", "SM_SubModos", "OA_OpcoesDeAula", "FI_Figuras", "SO_Sons",
                          "TA_TiposAula", "CM_ComplementosDeAula", "EX_EsquemasExecucao"}) {
      EXPECT_TRUE(bd.Records_Set(QStringLiteral("Select * from ") + t, "Conta")) << t;
      n[t] = bd.NumeroTotalDeRegistros("Conta");
    }
    tavelo::BD cad;
    EXPECT_TRUE(cad.Source(dados("CADASTROS.MDB")));
    for (const char* t : {"CL_Classes", "AL_Alunos", "CLxAL"}) {
      EXPECT_TRUE(cad.Records_Set(QStringLiteral("Select * from ") + t, "Conta")) << t;
      n[t] = cad.NumeroTotalDeRegistros("Conta");
    }
    return n;
  }

  QTemporaryDir dir_;
  tavelo::demo::Instalacao instalacao_;
  QString cfg_;
  tavelo::test::RecordingMessageBoxes caixas_;
};

}  // namespace tavelo::test
