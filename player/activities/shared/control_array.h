#pragma once
// A control array of a form: controls reached by index, made when first needed
// and kept with the form. A form instance lives as long as the player and is
// loaded again at every restart, so a start routine that "loads" controls asks
// for them here and gets the ones made before instead of piling up new ones.
#include <QVector>

#include <functional>

namespace tavelo::player {

template <class T>
class ControlArray {
 public:
  // Makes the controls from the current size up to index `ultimo` with
  // make(index); the ones already made stay as they are.
  void ensure(int ultimo, const std::function<T*(int)>& make) {
    while (controles_.size() <= ultimo) controles_.append(make(static_cast<int>(controles_.size())));
  }
  // Adds one control at the next index.
  T* append(T* controle) {
    controles_.append(controle);
    return controle;
  }

  T* operator[](int i) const { return controles_.at(i); }
  T* value(int i) const { return i >= 0 && i < controles_.size() ? controles_.at(i) : nullptr; }
  int size() const { return static_cast<int>(controles_.size()); }
  bool contains(int i) const { return i >= 0 && i < controles_.size(); }
  auto begin() const { return controles_.begin(); }
  auto end() const { return controles_.end(); }

 private:
  QVector<T*> controles_;
};

}  // namespace tavelo::player
