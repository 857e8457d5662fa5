// Saving a lesson into Zudozir.MDB and a pupil's drawing into CADASTROS.MDB,
// on SQLite files built by the fixture: what is stored, what is replaced, what
// stays, and a save that fails halfway leaving the database as it was.
#include "drawing/core/model/gravacao.h"
#include "drawing/core/model/carga.h"
#include "tests/drawing/banco_fixture.h"

namespace tavelo::test {
namespace {

using namespace drawing;

class GravacaoTeste : public BancoDesenhoTeste {
 protected:
  void SetUp() override {
    BancoDesenhoTeste::SetUp();
    aula(5, 0, 0, 1, QStringLiteral("velho"));
    aula(6, 0, 0, 2, QStringLiteral("outra"));
    objeto(5, 1, 1, 1, 1, QString(), 0, 0, 9, 9);
    objeto(6, 1, 1, 3, 1, QStringLiteral("da outra"), 0, 0, 9, 9);
    executa("Zudozir.MDB", "INSERT INTO AM_AtividadesModos VALUES (?, ?, ?, ?)",
            {{5, 1, 1, 1}, {5, 2, 2, 2}});
  }

  // Three objects, the second left empty as a deleted one is.
  void desenhoDeTres(Desenho& d) {
    d.Objetos = QList<ObjetoAula>(4);
    for (int i : {1, 3}) {
      ObjetoAula& o = d.Objetos[i];
      o.OB_Sequencia = qint16(i == 1 ? 1 : 2);
      o.OB_Ordem = qint16(i == 1 ? 2 : 1);
      o.TP_Cod = i == 1 ? 4 : 9;
      o.CR_Cod = 4;
      o.OB_Detalhe = i == 3 ? QStringLiteral("Casa;14") : QString();
      o.OB_X1 = 10.5f * i;
      o.OB_Y2 = 100;
    }
    d.cabecalho.CR_Rgb = 0x00C000;
    d.cabecalho.FI_Cod = 11;
    d.cabecalho.SO_Cod = QStringLiteral("21");
    d.cabecalho.DS_Texto.clear();
    d.Carimbos = {Carimbo{}, Carimbo{QStringLiteral("BOLA"), 11, 1}, Carimbo{QStringLiteral("X"), 0, 2}};
    d.Icones = {Carimbo{}, Carimbo{QStringLiteral("CASA"), 12, 7}};
  }

  QList<QVariantList> objetosDe(const QString& banco, int codigo) {
    return linhas(banco,
                  QStringLiteral("SELECT OB_Sequencia, OB_Ordem, TP_Cod, CR_Cod, OB_Detalhe, OB_X1, OB_Y2 "
                                 "FROM OB_Objetos WHERE DS_Cod = %1 ORDER BY OB_Sequencia")
                      .arg(codigo));
  }
};

TEST_F(GravacaoTeste, ALessonSavedTwiceGivesTheSameRowsAndLeavesOtherLessonsAlone) {
  Desenho d;
  auto b = abre(d);
  float codigo = 5;
  carregaAula(codigo, d, *b);
  desenhoDeTres(d);
  d.Atividade = 2;
  d.ModoAtual = 0;
  ASSERT_TRUE(Grava_Aula(5, d, *b));
  const auto primeira = objetosDe("Zudozir.MDB", 5);
  ASSERT_TRUE(Grava_Aula(5, d, *b));
  EXPECT_EQ(objetosDe("Zudozir.MDB", 5), primeira);
  ASSERT_EQ(primeira.size(), 2);
  EXPECT_EQ(primeira[0][2].toInt(), 4);
  EXPECT_EQ(primeira[0][5].toDouble(), 10.5);
  EXPECT_EQ(primeira[1][4].toString(), QStringLiteral("Casa;14"));
  EXPECT_EQ(
      linhas("Zudozir.MDB", "SELECT FI_Cod, SO_Cod, CR_Cod, DS_Texto FROM DS_Desenhos WHERE DS_Cod = 5"),
      (QList<QVariantList>{{11, 21, 9, " "}}));
  EXPECT_EQ(d.cabecalho.DS_Texto, QStringLiteral(" "));
  EXPECT_EQ(
      linhas("Zudozir.MDB", "SELECT DA_Cod, DM_Cod, AM_Sequencia FROM AM_AtividadesModos WHERE DS_Cod = 5"),
      (QList<QVariantList>{{2, 1, 1}}));
  EXPECT_EQ(linhas("Zudozir.MDB", "SELECT CA_Seq, FI_Cod FROM CA_Carimbos WHERE DS_Cod = 5"),
            (QList<QVariantList>{{1, 11}}));  // a stamp without a figure code is not stored
  EXPECT_EQ(linhas("Zudozir.MDB", "SELECT IC_Seq, FI_Cod FROM IC_Icones WHERE DS_Cod = 5"),
            (QList<QVariantList>{{7, 12}}));
  EXPECT_EQ(objetosDe("Zudozir.MDB", 6).size(), 1);
  EXPECT_EQ(linhas("Zudozir.MDB", "SELECT DS_Texto FROM DS_Desenhos WHERE DS_Cod = 6"),
            (QList<QVariantList>{{"outra"}}));
  EXPECT_TRUE(caixas_.shown().isEmpty());
}

// Another machine stored the lesson since it was read here: one question
// for the whole drawing, naming what that machine changed; "Sim" stores the
// drawing on the screen, "Não" stores nothing and asks for the lesson to be
// reopened as stored.
TEST_F(GravacaoTeste, ASaveOverAnotherMachinesAsksOnceNamingWhatItChanged) {
  for (const int resposta : {vbYes, vbNo}) {
    SCOPED_TRACE(resposta == vbYes ? "yes" : "no");
    Desenho d;
    auto b = abre(d);
    float codigo = 5;
    carregaAula(codigo, d, *b);
    objeto(5, 2, 2, 1, 1, QString(), 1, 1, 5, 5);
    executa("Zudozir.MDB", "UPDATE AM_AtividadesModos SET DM_Cod = 3 WHERE DS_Cod = ?", {{5}});
    const auto dela = objetosDe("Zudozir.MDB", 5);
    desenhoDeTres(d);
    caixas_.clear();
    caixas_.setNextAnswer(resposta);
    bool reabrir = false;
    EXPECT_EQ(Grava_Aula(5, d, *b, &reabrir), resposta == vbYes);
    EXPECT_EQ(reabrir, resposta == vbNo);
    ASSERT_EQ(caixas_.shown().size(), 1) << caixas_.prompts().join(" | ").toStdString();
    const QString pergunta = caixas_.shown().front().prompt;
    EXPECT_TRUE(pergunta.startsWith(QStringLiteral(
        "A aula 5 foi alterada e gravada de novo depois de aberta aqui (em outro computador ou "
        "em outra janela).")))
        << pergunta.toStdString();
    EXPECT_TRUE(pergunta.contains(
        QStringLiteral("- a atividade e o modo\r\n- os objetos (1 quando foi aberto aqui, 2 agora)")))
        << pergunta.toStdString();
    EXPECT_FALSE(pergunta.contains(QStringLiteral("carimbos")));
    EXPECT_EQ(objetosDe("Zudozir.MDB", 5).size(), resposta == vbYes ? 2 : dela.size());
    if (resposta == vbNo) {
      EXPECT_EQ(objetosDe("Zudozir.MDB", 5), dela);
    }
    // Back to the lesson as the fixture has it, for the other answer.
    executa("Zudozir.MDB", "DELETE FROM OB_Objetos WHERE DS_Cod = ?", {{5}});
    objeto(5, 1, 1, 1, 1, QString(), 0, 0, 9, 9);
  }
}

TEST_F(GravacaoTeste, WithoutPairsTheLessonsOldPairsGoAndNoneIsStored) {
  Desenho d;
  auto b = abre(d);
  float codigo = 5;
  carregaAula(codigo, d, *b);
  desenhoDeTres(d);
  d.AtividadesModos.clear();  // as the first lesson of a run read without pairs leaves them
  ASSERT_TRUE(Grava_Aula(5, d, *b));
  EXPECT_TRUE(linhas("Zudozir.MDB", "SELECT * FROM AM_AtividadesModos WHERE DS_Cod = 5").isEmpty());
}

TEST_F(GravacaoTeste, AFailureHalfwayLeavesTheDatabaseAsItWas) {
  executa("Zudozir.MDB",
          "CREATE TRIGGER recusa BEFORE INSERT ON OB_Objetos WHEN NEW.OB_Detalhe = 'Casa;14' "
          "BEGIN SELECT RAISE(ABORT, 'recusado'); END",
          {{}});
  const auto antes = linhas("Zudozir.MDB", "SELECT * FROM OB_Objetos ORDER BY rowid");
  const auto pares = linhas("Zudozir.MDB", "SELECT * FROM AM_AtividadesModos ORDER BY rowid");
  Desenho d;
  auto b = abre(d);
  float codigo = 5;
  carregaAula(codigo, d, *b);
  desenhoDeTres(d);
  EXPECT_FALSE(Grava_Aula(5, d, *b));
  EXPECT_EQ(linhas("Zudozir.MDB", "SELECT * FROM OB_Objetos ORDER BY rowid"), antes);
  EXPECT_EQ(linhas("Zudozir.MDB", "SELECT * FROM AM_AtividadesModos ORDER BY rowid"), pares);
  EXPECT_EQ(linhas("Zudozir.MDB", "SELECT DS_Texto FROM DS_Desenhos WHERE DS_Cod = 5"),
            (QList<QVariantList>{{"velho"}}));
  EXPECT_FALSE(caixas_.shown().isEmpty());  // the database object's report
  // The connection is usable afterwards: a save without the refused object goes through.
  d.Objetos[3] = ObjetoAula{};
  EXPECT_TRUE(Grava_Aula(5, d, *b));
  EXPECT_EQ(objetosDe("Zudozir.MDB", 5).size(), 1);
}

// A delete the database refuses (here a trigger) undoes the whole save: the
// old drawing stays whole, the save answers false, and one box says so, shown
// only once the transaction has ended.
TEST_F(GravacaoTeste, ARefusedDeleteLeavesTheOldDrawingWholeAndSaysSoOnceAfterTheTransaction) {
  executa("CADASTROS.MDB", "INSERT INTO AL_Alunos VALUES (?, ?)", {{7, "Ana"}});
  Desenho d;
  auto b = abre(d);
  b->Carrega_Desenhos_Aluno(7);
  float codigo = 5;
  carregaAula(codigo, d, *b);
  const Guardado daAula = d.guardado;
  desenhoDeTres(d);
  ASSERT_TRUE(Grava_Desenho(codigo, QStringLiteral("Casa"), 7, 2, true, d, {}, *b));
  const Guardado doAluno = d.guardado;
  for (const char* banco : {"Zudozir.MDB", "CADASTROS.MDB"})
    executa(QString::fromLatin1(banco),
            "CREATE TRIGGER recusa BEFORE DELETE ON OB_Objetos BEGIN SELECT RAISE(ABORT, 'recusado'); END",
            {{}});
  const auto tudo = [&](const QString& banco) {
    return std::pair{linhas(banco, "SELECT * FROM OB_Objetos ORDER BY rowid"),
                     linhas(banco, "SELECT * FROM DS_Desenhos ORDER BY rowid")};
  };
  const auto aulaAntes = tudo(QStringLiteral("Zudozir.MDB"));
  const auto alunoAntes = tudo(QStringLiteral("CADASTROS.MDB"));

  QList<bool> abertaAoMostrar;
  const MessageBoxHandler gravador = setMessageBoxHandler([&](const QString&, int style, const QString&) {
    abertaAoMostrar << (b->BancoDesenho.transacaoAberta() || b->BancoCadastros.transacaoAberta());
    return defaultAnswer(style);
  });
  // New sequence numbers: the new rows do not collide with the old ones, so
  // only the refused delete can stop the save.
  d.Objetos[1].OB_Sequencia = 7;
  d.Objetos[3] = ObjetoAula{};
  d.cabecalho.DS_Texto = QStringLiteral("nova");
  const float mesmo = codigo;
  EXPECT_FALSE(Grava_Desenho(codigo, QStringLiteral("Casa"), 7, 2, false, d, {}, *b));
  EXPECT_EQ(codigo, mesmo);
  EXPECT_EQ(abertaAoMostrar, QList<bool>{false});
  abertaAoMostrar.clear();
  d.guardado = daAula;  // the same drawing, now the lesson's
  EXPECT_FALSE(Grava_Aula(5, d, *b));
  EXPECT_EQ(abertaAoMostrar, QList<bool>{false});
  setMessageBoxHandler(gravador);

  EXPECT_EQ(tudo(QStringLiteral("Zudozir.MDB")), aulaAntes);
  EXPECT_EQ(tudo(QStringLiteral("CADASTROS.MDB")), alunoAntes);
  EXPECT_EQ(objetosDe("CADASTROS.MDB", int(codigo)).size(), 2);
  // Without the trigger the same connection saves again.
  executa("CADASTROS.MDB", "DROP TRIGGER recusa", {{}});
  d.guardado = doAluno;
  EXPECT_TRUE(Grava_Desenho(codigo, QStringLiteral("Casa"), 7, 2, false, d, {}, *b));
  EXPECT_EQ(objetosDe("CADASTROS.MDB", int(codigo)).size(), 1);
}

TEST_F(GravacaoTeste, ALessonWithoutAHeaderRowIsNotWrittenAtAll) {
  Desenho d;
  auto b = abre(d);
  float codigo = 77;
  carregaAula(codigo, d, *b);
  desenhoDeTres(d);
  EXPECT_FALSE(Grava_Aula(77, d, *b));
  EXPECT_TRUE(objetosDe("Zudozir.MDB", 77).isEmpty());
  EXPECT_EQ(objetosDe("Zudozir.MDB", 5).size(), 1);
  ASSERT_EQ(caixas_.shown().size(), 1);
}

TEST_F(GravacaoTeste, MarksModeSavesGiveNewRowsEachWithItsOwnObjectsAndAnUpdateKeepsTheCode) {
  executa("CADASTROS.MDB", "INSERT INTO AL_Alunos VALUES (?, ?)", {{7, "Ana"}});
  Desenho d;
  auto b = abre(d);
  b->Carrega_Desenhos_Aluno(7);
  desenhoDeTres(d);
  const OrigemDesenho origem{5, true, QStringLiteral("s")};
  float codigo = 5;
  ASSERT_TRUE(Grava_Desenho(codigo, QStringLiteral("Eletro_5_s"), 7, 2, true, d, origem, *b));
  const float primeiro = codigo;
  d.Objetos[3] = ObjetoAula{};
  ASSERT_TRUE(Grava_Desenho(codigo, QStringLiteral("Eletro_5_s"), 7, 2, true, d, origem, *b));
  EXPECT_NE(codigo, primeiro);
  EXPECT_EQ(objetosDe("CADASTROS.MDB", int(primeiro)).size(), 2);
  EXPECT_EQ(objetosDe("CADASTROS.MDB", int(codigo)).size(), 1);
  EXPECT_EQ(linhas("CADASTROS.MDB",
                   QStringLiteral("SELECT DS_AulaBase, CR_Cod, DS_Gaveta, FI_Cod, SO_Cod, DS_Texto "
                                  "FROM DS_Desenhos WHERE DS_Cod = %1")
                       .arg(int(codigo))),
            (QList<QVariantList>{{5, 9, "s", 11, 21, " "}}));
  const float mesmo = codigo;
  d.cabecalho.DS_Texto = QStringLiteral("nova");
  ASSERT_TRUE(Grava_Desenho(codigo, QStringLiteral("Eletro_5_s"), 7, 2, false, d, origem, *b));
  EXPECT_EQ(codigo, mesmo);
  EXPECT_EQ(linhas("CADASTROS.MDB", "SELECT COUNT(*) FROM DS_Desenhos"), (QList<QVariantList>{{2}}));
  EXPECT_EQ(linhas("CADASTROS.MDB",
                   QStringLiteral("SELECT DS_Texto FROM DS_Desenhos WHERE DS_Cod = %1").arg(int(codigo))),
            (QList<QVariantList>{{"nova"}}));
}

// Every save that stores nothing says why, and writes nothing: a drawing goes
// only to the pupil whose drawings are open.
TEST_F(GravacaoTeste, ASaveThatStoresNothingSaysWhy) {
  executa("CADASTROS.MDB", "INSERT INTO AL_Alunos VALUES (?, ?)", {{7, "Ana"}, {8, "Bia"}});
  Desenho d;
  auto b = abre(d);
  desenhoDeTres(d);
  const QString semAluno = QStringLiteral("Nenhum aluno foi escolhido: o desenho não foi gravado.");
  const QString semDesenhos =
      QStringLiteral("Os desenhos do aluno não puderam ser abertos: o desenho não foi gravado.");
  const struct {
    const char* nome;
    qint32 aluno;
    qint32 abertos;  // the pupil whose drawings are open, 0: none
    bool novo;
    float codigo;
    QString motivo;
  } casos[] = {
      {"x", 0, 0, true, 5, semAluno},
      {"x", 0, 7, true, 5, semAluno},  // the last pupil's drawings are no place for it
      {"x", 7, 0, true, 5, semDesenhos},
      {"x", 8, 7, true, 5, semDesenhos},
      {"", 7, 7, true, 5, QStringLiteral("Nome da aula não pode ser vazio!")},
      {"x", 7, 7, false, 555,
       QStringLiteral("Desenho 555 não encontrado nos desenhos do aluno: nada foi gravado.")},
      // An update writes only the drawing it was read from.
      {"x", 7, 7, false, 556,
       QStringLiteral("O desenho desta tela não é o desenho 556 do aluno: nada foi gravado.")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.motivo.toStdString());
    if (c.abertos)
      b->Carrega_Desenhos_Aluno(c.abertos);
    else
      b->Fecha_Desenhos_Aluno();
    caixas_.clear();
    float codigo = c.codigo;
    // Drawing 555 was read here and is gone since.
    d.guardado.onde = ondeDesenhoAluno(555);
    EXPECT_FALSE(Grava_Desenho(codigo, QString::fromUtf8(c.nome), c.aluno, 0, c.novo, d, {}, *b));
    ASSERT_EQ(caixas_.shown().size(), 1);
    EXPECT_EQ(caixas_.shown()[0].prompt, c.motivo);
    EXPECT_EQ(codigo, c.codigo);
  }
  EXPECT_TRUE(linhas("CADASTROS.MDB", "SELECT * FROM DS_Desenhos").isEmpty());
  EXPECT_TRUE(linhas("CADASTROS.MDB", "SELECT * FROM OB_Objetos").isEmpty());
}

// A new drawing is filed under the register's pupil and class: the class
// given when the register has it, else the pupil's latest class, and none
// (never class 0) for a pupil in no class. A pupil the register does not hold
// gets no drawing, and is told so.
TEST_F(GravacaoTeste, ANewDrawingIsFiledUnderARegisteredPupilAndClass) {
  executa("CADASTROS.MDB", "INSERT INTO AL_Alunos VALUES (?, ?)", {{7, "Ana"}, {8, "Rui"}});
  executa("CADASTROS.MDB", "INSERT INTO CL_Classes (CL_Cod, CL_Nome) VALUES (?, ?)", {{3, "1A"}, {4, "2A"}});
  executa("CADASTROS.MDB", "INSERT INTO CLxAL VALUES (?, ?, ?)",
          {{7, 4, "2024-06-01"}, {7, 3, "2024-01-01"}, {8, 55, "2024-01-01"}});
  Desenho d;
  auto b = abre(d);
  desenhoDeTres(d);
  const struct {
    qint32 aluno;
    float classe;
    QVariant guardada;  // the stored class; invalid: stored as none
    const char* motivo;
  } casos[] = {
      {7, 3, 3, nullptr},
      {7, 0, 4, nullptr},           // the hubs give no class: the pupil's latest
      {7, 99, 4, nullptr},          // a class the register does not have
      {8, 0, QVariant(), nullptr},  // a pupil whose only class is gone
      {9, 3, QVariant(), "O aluno 9 não está cadastrado: o desenho não foi gravado."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.aluno);
    ASSERT_TRUE(b->Carrega_Desenhos_Aluno(c.aluno));
    caixas_.clear();
    float codigo = 5;
    const bool gravou = Grava_Desenho(codigo, QStringLiteral("Casa"), c.aluno, c.classe, true, d, {}, *b);
    if (c.motivo) {
      EXPECT_FALSE(gravou);
      ASSERT_EQ(caixas_.shown().size(), 1);
      EXPECT_EQ(caixas_.shown()[0].prompt, QString::fromUtf8(c.motivo));
      EXPECT_TRUE(
          linhas("CADASTROS.MDB", QStringLiteral("SELECT * FROM DS_Desenhos WHERE AL_Cod = %1").arg(c.aluno))
              .isEmpty());
      continue;
    }
    ASSERT_TRUE(gravou);
    EXPECT_TRUE(caixas_.shown().isEmpty());
    const auto r = linhas(
        "CADASTROS.MDB", QStringLiteral("SELECT CL_Cod FROM DS_Desenhos WHERE DS_Cod = %1").arg(int(codigo)));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].isNull(), !c.guardada.isValid());
    if (c.guardada.isValid()) {
      EXPECT_EQ(r[0][0].toInt(), c.guardada.toInt());
    }
  }
}

// Triangles and parallelograms turned by the rotation buttons or recoloured,
// and a stamp whose figure has no row, come back from the drawing database and
// from the pupil's drawings with their figures; an upright shape keeps its
// row as it always was, with an empty detail.
TEST_F(GravacaoTeste, TurnedShapesAndFiguresWithoutACodeComeBackFromBothDatabases) {
  executa("CADASTROS.MDB", "INSERT INTO AL_Alunos VALUES (?, ?)", {{7, "Ana"}});
  Desenho d;
  auto b = abre(d);
  float codigo = 5;
  carregaAula(codigo, d, *b);
  const struct {
    int tipo;
    qint32 cor;
    const char* figura;
  } figuras[] = {{7, 0x0000FF, "TRIAN04D"}, {8, 0x808080, "PARAL12B"}, {7, 0x0000FF, "Trian04E"},
                 {7, 0x0000FF, "TRIAN04C"}, {10, 0x0000FF, "FLOR"},    {10, 0x0000FF, "BOLA"}};
  d.Objetos = QList<ObjetoAula>(1);
  for (const auto& f : figuras) {
    ObjetoAula o;
    o.OB_Sequencia = o.OB_Ordem = qint16(d.Objetos.size());
    o.TP_Cod = f.tipo;
    o.CR_Rgb = f.cor;
    o.CR_Cod = b->codigoCor(f.cor);
    o.FI_NomeArq = QString::fromLatin1(f.figura);
    o.FI_Cod = b->codigoFigura(o.FI_NomeArq);
    o.OB_X2 = o.OB_Y2 = 100;
    d.Objetos << o;
  }
  const auto confere = [&](const Desenho& lido) {
    ASSERT_EQ(limite(lido.Objetos), 6);
    for (int i = 1; i <= 6; ++i) {
      EXPECT_EQ(lido.Objetos[i].FI_NomeArq, d.Objetos[i].FI_NomeArq) << i;
      EXPECT_EQ(lido.Objetos[i].OB_Detalhe, QString()) << i;
    }
  };
  ASSERT_TRUE(Grava_Aula(5, d, *b));
  QStringList colunas;
  for (const QVariantList& l : linhas(
           "Zudozir.MDB", "SELECT OB_Detalhe, FI_Cod FROM OB_Objetos WHERE DS_Cod = 5 ORDER BY OB_Sequencia"))
    colunas << l[0].toString() + QLatin1Char('/') + l[1].toString();
  EXPECT_EQ(colunas, (QStringList{"TRIAN04D/0", "PARAL12B/0", "Trian04E/0", "/13", "FLOR/0", "/11"}));
  Desenho aula;
  auto b2 = abre(aula);
  codigo = 5;
  carregaAula(codigo, aula, *b2);
  confere(aula);

  b->Carrega_Desenhos_Aluno(7);
  float desenho = 0;
  ASSERT_TRUE(Grava_Desenho(desenho, QStringLiteral("Giros"), 7, 0, true, d, OrigemDesenho{5}, *b));
  Desenho doAluno;
  b2->Carrega_Desenhos_Aluno(7);
  carregaDesenho(desenho, doAluno, *b2);
  confere(doAluno);
}

}  // namespace
}  // namespace tavelo::test
