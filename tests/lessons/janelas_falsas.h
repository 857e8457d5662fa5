/*
 * Stands in for the teacher's windows so tests can check what the core asked of them. The
 * list-filling calls and mostraAlunoDoGerente append a "Method:text" entry to chamadas in call
 * order. Lines added to a block go to linhasBloco, and the last script's picture and name
 * overwrite their own fields. What the core reads back (manual shown, selected game, block being
 * edited) comes from plain fields the test sets beforehand.
 */
#pragma once
// The teacher's windows as the main window sees them, recorded.
#include <QString>
#include <QStringList>

#include "lessons/core/janelas.h"

namespace tavelo::lessons::teste {

struct JanelasFalsas : JanelasSiltra {
  bool manual = false;
  QString jogo;
  bool bloco = false;
  QStringList chamadas;  // "Metodo:texto"
  QStringList linhasBloco;
  QString figuraUltimo, nomeUltimo;

  bool manualVisivel() const override { return manual; }
  QString jogoSelecionado() const override { return jogo; }
  void CompletaLstManual(const QString& t) override { chamadas << QStringLiteral("CompletaLstManual:") + t; }
  void CarregaLst(const QString& t) override { chamadas << QStringLiteral("CarregaLst:") + t; }
  // The owner number goes between the name and the text, so owner 3 with text "x" is recorded as
  // "MontaListaBlocos:3:x".
  void MontaListaBlocos(int dono, const QString& t) override {
    chamadas << QStringLiteral("MontaListaBlocos:%1:").arg(dono) + t;
  }
  void CompletaCmbCursos(const QString& t) override { chamadas << QStringLiteral("CompletaCmbCursos:") + t; }
  bool blocoEmEdicao() const override { return bloco; }
  void adicionaAoBloco(const QString& linha) override { linhasBloco << linha; }
  void CompletaLstDisc(const QString& t) override { chamadas << QStringLiteral("CompletaLstDisc:") + t; }
  void MontaPlanilhaDisciplina(int dono, const QString& t) override {
    chamadas << QStringLiteral("MontaPlanilhaDisciplina:%1:").arg(dono) + t;
  }
  // Only the latest call is kept; earlier values are overwritten.
  void ultimoRoteiro(const QString& figura, const QString& nome) override {
    figuraUltimo = figura;
    nomeUltimo = nome;
  }
  void mostraAlunoDoGerente(qint32 aluno, qint32 classe) override {
    chamadas << QStringLiteral("mostraAlunoDoGerente:%1:%2").arg(aluno).arg(classe);
  }
};

}  // namespace tavelo::lessons::teste
