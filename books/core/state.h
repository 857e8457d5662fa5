#pragma once
// The book viewer's state: the configuration, the lesson read from the hub or
// the lesson editor, the book made from it, the mode and the screen being
// shown. `BooksCore` owns it; the main form pages, edits and draws through it.
#include "books/core/book.h"
#include "common/config/tavelo_ruvo.h"
#include "common/lesson/estr_peca.h"

namespace tavelo::books {

struct BooksState {
  Tavelo_Ruvo cfg;
  lesson::Aula aula;
  Book livro;
  bool Montagem = false;  // authoring ("/MT:")
  bool Com_Gancho = false;
  bool Aula_Avulsa = false;  // the book came with "CMDEXEC"
  bool Placa_Som = false;
  bool Montado = false;
  bool Livro_Carregado = false;
  int Atual = 1;
  int PagTela = 1;
  int Celula_Figura = 0;
  int Botao_Som = 0;
  int Atual_Salvo = 1;
  int Linhas_Salvo = 1;
  int Colunas_Salvo = 1;
};

}  // namespace tavelo::books
