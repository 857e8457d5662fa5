#pragma once
// Browsing records of the register one at a time: first, previous, next, last,
// finding one, and the record shown, over a list read from the register
// (registro.h). Without widgets: the windows only show what it points at.
//
// What callers may rely on:
// - Positions count from 1; 0 means before the first record (or none).
// - Bordas::Param: a step stops on the first or last record; a list read again
//   keeps the position, within the new list.
// - Bordas::UmAlem: a step goes one past either end, where no record shows.
// - While a new record is being added, none is shown; its caption is "Novo".
#include <QList>
#include <QString>

#include <algorithm>
#include <utility>

namespace tavelo::pupils {

enum class Bordas { Param, UmAlem };

// Which record a search stops on when several match.
enum class Ocorrencia { Primeira, Ultima };

template <typename Registro>
class Navegador {
 public:
  explicit Navegador(Bordas bordas) : bordas_(bordas) {}

  void define(QList<Registro> itens) {
    itens_ = std::move(itens);
    pos_ = std::clamp(pos_, inicio(), fim());
  }
  const QList<Registro>& itens() const { return itens_; }
  int tamanho() const { return int(itens_.size()); }
  bool vazio() const { return itens_.isEmpty(); }
  int posicao() const { return pos_; }

  void primeiro() { pos_ = vazio() ? 0 : 1; }
  void ultimo() { pos_ = tamanho(); }
  void anterior() { pos_ = std::clamp(pos_ - 1, inicio(), fim()); }
  void proximo() { pos_ = std::clamp(pos_ + 1, inicio(), fim()); }

  // Stands on a record that matches; false (and the position kept) when none does.
  template <typename Criterio>
  bool procura(Criterio criterio, Ocorrencia ocorrencia = Ocorrencia::Primeira) {
    int achado = 0;
    for (int i = 0; i < tamanho(); ++i) {
      if (!criterio(itens_[i])) continue;
      achado = i + 1;
      if (ocorrencia == Ocorrencia::Primeira) break;
    }
    if (achado != 0) pos_ = achado;
    return achado != 0;
  }

  // The record at the position, while one is there (also while adding).
  const Registro* atual() const { return pos_ >= 1 && pos_ <= tamanho() ? &itens_[pos_ - 1] : nullptr; }
  // The record the fields show: none while a new one is being added.
  const Registro* mostrado() const { return adicionando_ ? nullptr : atual(); }

  void novo() { adicionando_ = true; }
  void cancela() { adicionando_ = false; }
  bool adicionando() const { return adicionando_; }

  // "3 / 25"; "0 / 25" where no record is.
  QString textoPosicao() const { return QStringLiteral("%1 / %2").arg(atual() ? pos_ : 0).arg(tamanho()); }
  // The position's box: "Novo" while adding.
  QString legenda() const { return adicionando_ ? QStringLiteral("Novo") : textoPosicao(); }

 private:
  int inicio() const { return bordas_ == Bordas::UmAlem || vazio() ? 0 : 1; }
  int fim() const { return bordas_ == Bordas::UmAlem ? tamanho() + 1 : tamanho(); }

  Bordas bordas_;
  QList<Registro> itens_;
  int pos_ = 0;
  bool adicionando_ = false;
};

}  // namespace tavelo::pupils
