#pragma once
// The drawing editor program: its core and its main form, built and owned
// here, and the one place that hooks the main form to the message transport
// (a start by a hub, option HOOK).
#include <QString>

#include <memory>

namespace tavelo::drawing {

class DrawingCore;
class FEditor;

class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The start from the program's command line: false (after the message)
  // when the lesson database is missing, and the program ends with 1.
  // Otherwise the main form is built and the start runs as the first handler.
  bool inicia(const QString& linha);
  // The start has already asked for the program's end.
  bool encerrado() const { return fim_; }
  // The standalone start could not read its lesson: the program ends with 1.
  bool recusado() const { return recusado_; }
  // The session ends (DrawingCore::fimDaSessao).
  void fimDaSessao();

  DrawingCore& core() { return *core_; }
  FEditor& editor() { return *editor_; }

 private:
  // The form goes first: it works on the core to its end.
  std::unique_ptr<DrawingCore> core_;
  std::unique_ptr<FEditor> editor_;
  bool fim_ = false;
  bool recusado_ = false;
};

}  // namespace tavelo::drawing
