/*
 * Checks the document and program launchers. It covers picking a file name out of a path, opening
 * documents by suite-style paths on a mapped drive, opening the document named by a button's Tag
 * from a folder or from the system folder, and starting outside programs only when they are
 * installed. The fixture maps drive Q: and the system folder to a temporary tree through
 * environment variables. It records message boxes, opened documents and started programs instead
 * of showing or running them, so each test reads those records afterwards.
 */
#include "player/core/services/documents.h"
#include "player/activities/shared/window_services.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/util/launcher.h"
#include "support/recording_msgbox.h"

namespace tavelo::player {
namespace {

// Folders under a temporary root mapped as drive Q:, and a system folder beside them.
class Documents : public ::testing::Test {
 protected:
  // The variables are set before any call, so suite paths such as 'q:\...' and drive-less
  // '\Tavelo2001\...' resolve inside the temporary tree. TearDown removes them so later tests see
  // no mapping.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    qputenv("TAVELO_DRIVE_Q", dir_.path().toUtf8());
    qputenv("TAVELO_SYSDIR", (dir_.path() + "/sistema").toUtf8());
    cria("arqs/lista.doc");
    cria("sistema/Tavelo2001/Arqs/manual.pdf");
    cria("jogos/JOGO1.EXE");
  }
  void TearDown() override {
    qunsetenv("TAVELO_DRIVE_Q");
    qunsetenv("TAVELO_SYSDIR");
  }
  // Parent folders are created first because QFile does not create them. The shell-script body and
  // the optional owner-exec bit let a file stand as a runnable program.
  void cria(const QString& relativo, bool executavel = false) {
    const QString caminho = dir_.path() + "/" + relativo;
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    if (executavel) f.setPermissions(f.permissions() | QFile::ExeOwner);
  }

  QTemporaryDir dir_;
  test::RecordingMessageBoxes caixas_;
  RecordingDocumentOpener documentos_;
  RecordingProgramRunner programas_;
};

TEST(FileNameInAFolder, OnlyTheFileNamePartAndNeverUpwards) {
  const std::pair<const char*, const char*> cases[] = {
      {"JOGO1.EXE", "JOGO1.EXE"},
      {"..\\..\\segredo.txt", "segredo.txt"},
      {"../../etc/passwd", "passwd"},
      {"c:\\windows\\calc.exe", "calc.exe"},
      {"c:segredo.txt", "segredo.txt"},
      {"jogos/..", ""},
      {"a..b.txt", ""},
      {"pasta\\", ""},
      {"", ""},
  };
  // Only the last part after '\', '/' or a drive colon is kept. The result is empty when that part
  // contains '..' anywhere or when the name ends in a separator, so no result names a parent
  // folder.
  for (const auto& [nome, parte] : cases)
    EXPECT_EQ(Nome_Na_Pasta(QString::fromLatin1(nome)), QString::fromLatin1(parte)) << nome;
}

TEST_F(Documents, OpenDocumentNeedsBothTexts) {
  // Either text empty gives 0, shows the not-found message and opens nothing. A success returns
  // more than 32, and a failure reported by the opener returns 32 or less.
  EXPECT_EQ(Abre_Documento("q:\\arqs\\lista.doc", ""), 0);
  EXPECT_EQ(Abre_Documento("", "q:\\arqs"), 0);
  ASSERT_EQ(caixas_.shown().size(), 2);
  EXPECT_EQ(caixas_.shown()[0].prompt, "Arquivo Nao Encontrado");
  EXPECT_TRUE(documentos_.opened.isEmpty());

  EXPECT_GT(Abre_Documento("q:\\arqs\\lista.doc", "q:\\arqs"), 32);
  EXPECT_EQ(documentos_.opened, QStringList{dir_.path() + "/arqs/lista.doc"});
  documentos_.result = false;
  EXPECT_LE(Abre_Documento("q:\\arqs\\lista.doc", "q:\\arqs"), 32);
}

TEST_F(Documents, ButtonDocumentsFromTheFolderOrTheSystemFolder) {
  QWidget janela;
  janela.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  QPushButton botao;
  struct Caso {
    const char* tag;
    const char* pasta;
    QString aberto;  // empty: nothing opened
  };
  // The file name comes from the button's Tag property, and the folder is either a mapped drive
  // path or a drive-less path under the system folder. A missing file or an empty Tag returns 0
  // with no message. After a successful open the window loses its stay-on-top flag.
  const Caso casos[] = {
      {"lista.doc", "q:\\arqs\\", dir_.path() + "/arqs/lista.doc"},
      {"manual.pdf", "\\Tavelo2001\\Arqs\\", dir_.path() + "/sistema/Tavelo2001/Arqs/manual.pdf"},
      {"sumiu.doc", "\\Tavelo2001\\Arqs\\", QString()},
      {"", "q:\\arqs\\", QString()},
  };
  for (const Caso& c : casos) {
    documentos_.opened.clear();
    botao.setProperty("Tag", QString::fromUtf8(c.tag));
    const int r = Executa_Programa(&botao, &janela, c.pasta);
    if (c.aberto.isEmpty()) {
      EXPECT_EQ(r, 0) << c.tag;
      EXPECT_TRUE(documentos_.opened.isEmpty()) << c.tag;
    } else {
      EXPECT_GT(r, 32) << c.tag;
      EXPECT_EQ(documentos_.opened, QStringList{c.aberto}) << c.tag;
      EXPECT_FALSE(janela.windowFlags() & Qt::WindowStaysOnTopHint) << c.tag;
    }
  }
  EXPECT_TRUE(caixas_.shown().isEmpty());
}

TEST_F(Documents, OutsideProgramsStartWhenInstalledElseTheirMessage) {
  // A game that is not installed here.
  EXPECT_EQ(Executa_Programa("JOGO1.EXE", nullptr, "q:\\jogos\\"), 0);
  ASSERT_EQ(caixas_.shown().size(), 1);
  EXPECT_EQ(caixas_.shown()[0].prompt, Mensagem_Programa_Ausente("JOGO1.EXE"));
  EXPECT_TRUE(programas_.calls.isEmpty());

  // The figure picker and the image converter, absent.
  EXPECT_FALSE(Executa_Externo("q:\\exe\\Lumbra.exe q:\\cfg\\ruvo_cnf.txt"));
  EXPECT_FALSE(Executa_Externo("q:\\exe\\Pelvra.exe a.bmp a.bmp", 6, true));
  ASSERT_EQ(caixas_.shown().size(), 3);
  EXPECT_EQ(caixas_.shown()[1].prompt, Mensagem_Programa_Ausente("Lumbra.exe"));
  EXPECT_EQ(caixas_.shown()[2].prompt, Mensagem_Programa_Ausente("Pelvra.exe"));
  EXPECT_TRUE(programas_.calls.isEmpty());

  // Installed under its own name: started with its arguments, no message.
  cria("jogos/jogo1", true);
  cria("exe/lumbra", true);
  EXPECT_GT(Executa_Programa("JOGO1.EXE", nullptr, "q:\\jogos\\"), 32);
  // The first word of the command is the program and the rest becomes its argument list, passed on
  // unchanged.
  EXPECT_TRUE(Executa_Externo("q:\\exe\\Lumbra.exe q:\\cfg\\ruvo_cnf.txt", 1, false));
  ASSERT_EQ(programas_.calls.size(), 2);
  EXPECT_EQ(programas_.calls[0].program, dir_.path() + "/jogos/jogo1");
  EXPECT_EQ(programas_.calls[1].program, dir_.path() + "/exe/lumbra");
  EXPECT_EQ(programas_.calls[1].arguments, QStringList{"q:\\cfg\\ruvo_cnf.txt"});
  EXPECT_EQ(caixas_.shown().size(), 3);
}

}  // namespace
}  // namespace tavelo::player
