#pragma once
// The book viewer program: its core and its main form, tied to the message
// transport. The form is hooked only when "/Hook:" came before the window was
// made ("/MT: /Hook:" leaves it unhooked); hidden until a book arrives, or
// shown at once in authoring.
#include <QString>

#include <memory>

#include "books/core/books_core.h"

namespace tavelo::books {

class F_Livro;

class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Reads the command line (the arguments joined by one blank) into the core,
  // hooks the form when it asks so, and starts the form.
  void inicia(const QString& linhaDeComando);
  // The session ends (the system's end signal, the desktop's quit): the
  // window's close, whose book's hub hears of its end, and then the program's
  // end, unless the author kept his edits.
  void fimDaSessao();

  BooksCore& core() { return core_; }
  F_Livro& livro() { return *livro_; }

 private:
  BooksCore core_;
  std::unique_ptr<F_Livro> livro_;
};

}  // namespace tavelo::books
