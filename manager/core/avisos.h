#pragma once
// How the manager tells of something it could not do and goes on after (a
// read of the lesson database that failed, a lesson not sent): a box when the
// teacher's own click on the manager's window led to it, a notice (which
// holds nothing and keeps no other program waiting) when another program's
// message or the script walk did, so that no click of a pupil or of another
// program's window ever meets a box of the manager.
#include <QString>

#include "common/db/leitura.h"

namespace tavelo::manager {

class Avisos {
 public:
  void avisa(const QString& texto) const;
  // A read failed: the fixed line and the engine's message.
  void avisaLeitura(const db::Fault& falha) const { avisa(db::mensagemDeLeitura(falha)); }

  // While one lives, nothing is told: the same failure tried again, which
  // was told the first time.
  class Calado {
   public:
    explicit Calado(Avisos& avisos) : avisos_(avisos) { ++avisos_.calado_; }
    ~Calado() { --avisos_.calado_; }
    Calado(const Calado&) = delete;
    Calado& operator=(const Calado&) = delete;

   private:
    Avisos& avisos_;
  };

  // While one lives, what the manager tells is a box: the teacher clicked.
  class DoProfessor {
   public:
    explicit DoProfessor(Avisos& avisos) : avisos_(avisos) { ++avisos_.professor_; }
    ~DoProfessor() { --avisos_.professor_; }
    DoProfessor(const DoProfessor&) = delete;
    DoProfessor& operator=(const DoProfessor&) = delete;

   private:
    Avisos& avisos_;
  };

 private:
  int professor_ = 0;
  int calado_ = 0;
};

}  // namespace tavelo::manager
