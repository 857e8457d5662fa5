#pragma once
// A lesson-tree catalogue for the list tests, beside the lesson fixture:
//   disciplines 1 Português (EX), 2 Matemática (EX), 3 Ciências ("ex"),
//     4 Inglês (OUTRO), 5 Artes (EX, no script);
//   project 10 Leitura in disciplines 1 and 2, 11 Números in 2, 12 Natureza
//     in 3, 52 Manuais in 4; topic 22 of project 10 holds only a script that
//     is not ready;
//   ready scripts with a course: 100 Ações (courses 7 and 8, figure and sound
//     on disk), 101 Bolas, 102 Contar mais (its own discipline 3 under
//     discipline 2), 105 Plantas, 106 Nível perdido (a level that does not
//     exist), 9008 Manual do Jogo (lesson 9181 of game 77); not ready: 103;
//     ready without a course: 104;
//   courses 7 Básico, 8 Ênfase, 3 Inglês; levels 1 N1, 2 N2, 9 AP.
#include <QStringList>

namespace tavelo::manager::test {

inline QStringList catalogueFixture() {
  return {
      // Figure 11 and sound 11 are on disk (the tests put them there), figure 12 is not.
      "INSERT INTO FI_Figuras VALUES (11, 'gato'), (12, 'casa')",
      "INSERT INTO SO_Sons VALUES (11, 'miau')",
      "INSERT INTO DI_Disciplinas VALUES (1, 'Português', 'EX', 11, 11), (2, 'Matemática', 'EX', 12, 0), "
      "(3, 'Ciências', 'ex', 0, 0), (4, 'Inglês', 'OUTRO', 0, 0), (5, 'Artes', 'EX', 0, 0)",
      "INSERT INTO PR_Projeto VALUES (10, 'Leitura', 11, 0), (11, 'Números', 0, 0), (12, 'Natureza', 0, 0), "
      "(52, 'Manuais', 0, 0)",
      "INSERT INTO PRxDI VALUES (10, 1), (10, 2), (11, 2), (12, 3), (52, 4)",
      "INSERT INTO TO_Topicos VALUES (20, 'Sílabas', 0, 0, 10), (22, 'Sem prontos', 0, 0, 10), "
      "(21, 'Contagem', 0, 0, 11), (23, 'Plantas', 0, 0, 12), (24, 'Jogos', 0, 0, 52)",
      "INSERT INTO TE_Temas VALUES (30, 'Vogais', 0, 0, 20), (32, 'Rascunho', 0, 0, 22), (31, 'Até dez', 0, "
      "0, 21), "
      "(33, 'Sementes', 0, 0, 23), (34, 'Manual', 0, 0, 24)",
      "INSERT INTO NI_Niveis VALUES (1, 'N1', 0, 0, 1), (2, 'N2', 0, 0, 2), (9, 'AP', 0, 0, 9)",
      "INSERT INTO RO_Roteiros VALUES (100, 'Ações', 11, 11, 30, 1, 1, -1), (101, 'Bolas', 12, 0, 31, 2, 2, "
      "-1), "
      "(102, 'Contar mais', 0, 0, 31, 1, 3, -1), (103, 'Rascunho', 0, 0, 32, 1, 1, 0), "
      "(104, 'Sem curso', 0, 0, 30, 1, 1, -1), (105, 'Plantas', 0, 0, 33, 2, 3, -1), "
      "(106, 'Nível perdido', 0, 0, 30, 7, 1, -1), (9008, 'Manual do Jogo', 0, 0, 34, 1, 4, -1)",
      "INSERT INTO ROxCL VALUES (100, 7), (100, 8), (101, 7), (102, 8), (103, 7), (105, 7), (106, 7), (9008, "
      "7)",
      "INSERT INTO CL_ClassificaBancoDeDados VALUES (7, 'Básico'), (8, 'Ênfase'), (3, 'Inglês')",
      "INSERT INTO AU_Aulas VALUES (9181, 'Manual do Jogo', 91, 77)",
      "INSERT INTO ROxAU VALUES (100, 101, 1), (101, 102, 1), (102, 103, 1), (105, 102, 1), (106, 102, 1), "
      "(9008, 9181, 1)",
      "INSERT INTO JG_Jogos VALUES (77, 'Manual do jogo', 'Como jogar', 'jogo77.exe')",
  };
}

}  // namespace tavelo::manager::test
