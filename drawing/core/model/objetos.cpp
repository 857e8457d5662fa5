/*
 * Implements the object store without the widget. Inclui fills a numbered ObjetoDesenho and paints
 * it, and Paint_Obj builds that object's Elemento once and stacks it. The Muda_ methods change
 * colour, figure or background and then call aoMudar through muda. Carrega_Vetor reads the
 * Desenho's stored array into objects and restacks them by stored order; Monta_Vetores writes them
 * back, taking each order from ListaOrdem. Palette indices come from d_.Cores, and codes and files
 * from ServicosDesenho.
 */
#include "drawing/core/model/objetos.h"

#include <QStringList>

#include <algorithm>

#include "common/lesson/lesson_numbers.h"
#include "common/util/msgbox.h"
#include "drawing/core/model/numeros.h"
#include "drawing/core/model/servicos.h"

namespace tavelo::drawing {

namespace {

// A field read as a font size ("." or "," as the decimal mark); 0 when it is not one.
double tamanhoDoCampo(QString campo) {
  // Padding is trimmed and a comma becomes a point, so " 12,5" reads as 12.5.
  campo = campo.trimmed();
  campo.replace(QLatin1Char(','), QLatin1Char('.'));
  const std::optional<double> v = lesson::wholeNumber(campo);
  // Only sizes strictly between 0 and 10000 count. A failed read or any other value gives 0, which
  // callers take as no size.
  return v && *v > 0 && *v < 10000 ? *v : 0;
}

// Where the caption of a text's details ends: the size is the last field, so
// a ";" typed into the caption stays in it. Details whose last field is no
// size (written with a size field and further fields) end at the first ";".
qsizetype fimDaLegenda(const QString& detalhes) {
  // For "a;b;14" the last field is a size, so the caption is "a;b". For "a;14;x" it is not, so the
  // caption ends at the first ";" and is "a".
  const qsizetype ultimo = detalhes.lastIndexOf(QLatin1Char(';'));
  // With no ";" the whole details are the caption and there is no size.
  if (ultimo < 0) return -1;
  if (tamanhoDoCampo(detalhes.mid(ultimo + 1)) > 0) return ultimo;
  return detalhes.indexOf(QLatin1Char(';'));
}

}  // namespace

QString legendaTexto(const QString& detalhes) {
  const qsizetype fim = fimDaLegenda(detalhes);
  return fim < 0 ? detalhes : detalhes.left(fim);
}

double tamanhoTexto(const QString& detalhes) {
  const qsizetype fim = fimDaLegenda(detalhes);
  if (fim < 0) return 0;
  // Only the first field after the caption is read, so "a;14;x" also gives 14.
  return tamanhoDoCampo(detalhes.mid(fim + 1).section(QLatin1Char(';'), 0, 0));
}

bool figuraDeForma(qint32 tipoObj, const QString& nome) {
  const QString prefixo = tipoObj == tipo::Triangulo       ? QStringLiteral("TRIAN")
                          : tipoObj == tipo::Paralelogramo ? QStringLiteral("PARAL")
                                                           : QString();
  // The name must be exactly eight characters: a five-letter prefix, digits at positions 5 and 6,
  // and a letter at 7.
  if (prefixo.isEmpty() || nome.size() != 8 || !nome.startsWith(prefixo, Qt::CaseInsensitive) ||
      !nome[5].isDigit() || !nome[6].isDigit())
    return false;
  // Triangles accept C, D, B or E as the last letter; parallelograms accept only C or B.
  const QString letras = tipoObj == tipo::Triangulo ? QStringLiteral("CDBE") : QStringLiteral("CB");
  return letras.contains(nome[7].toUpper());
}

ObjetosDesenho::ObjetosDesenho(Desenho& desenho, ServicosDesenho& servicos)
    : d_(desenho), servicos_(servicos) {}

const ObjetoDesenho& ObjetosDesenho::objeto(int id) const {
  // Numbers outside 1..kMax, 0 included, read a shared empty object instead of indexing the array.
  static const ObjetoDesenho vazio;
  return id >= 1 && id <= kMax ? objetos_[size_t(id)] : vazio;
}

// Writable access clamps the number to 0..kMax, so it always lands on an array slot.
ObjetoDesenho& ObjetosDesenho::obj(int id) { return objetos_[size_t(qBound(0, id, kMax))]; }

const Elemento& ObjetosDesenho::elemento(int id) const {
  static const Elemento vazio;
  return id >= 1 && id <= kMax ? elementos_[size_t(id)] : vazio;
}

Elemento& ObjetosDesenho::elem(int id) { return elementos_[size_t(qBound(0, id, kMax))]; }

void ObjetosDesenho::muda() {
  if (aoMudar) aoMudar();
}

void ObjetosDesenho::sobe(int id) {
  if (!elem(id).existe) return;
  // removeAll first keeps each number in the stack only once. append puts it on top; desce's
  // prepend puts it at the bottom.
  pilha_.removeAll(id);
  pilha_.append(id);
}

void ObjetosDesenho::desce(int id) {
  if (!elem(id).existe) return;
  pilha_.removeAll(id);
  pilha_.prepend(id);
}

void ObjetosDesenho::destroi(int id) {
  // Resetting the element clears existe, so the next Paint_Obj builds it afresh.
  elem(id) = Elemento{};
  pilha_.removeAll(id);
}

QSizeF ObjetosDesenho::mede(const QString& legenda, double pontos) const {
  if (medeTexto) return medeTexto(legenda, pontos);
  // Without a widget: about half an em per character, an em and a half high.
  return QSizeF(legenda.size() * pontos * 0.5, pontos * 1.5);
}

int ObjetosDesenho::Indice_Cor(qint32 cor) const {
  // Palette slots start at 1, and the first slot holding the colour wins.
  for (int i = 1; i <= limite(d_.Cores); ++i)
    if (d_.Cores[i].CR_Rgb == cor) return i;
  return 0;
}

QString ObjetosDesenho::nomeGerado(const QString& prefixo, qint32 cor, const QString& letra) const {
  // The prefix "Trian", a colour at palette slot 4 and the letter "D" give "Trian04D". A colour
  // not in the palette gives "00".
  return prefixo + QString::number(Indice_Cor(cor)).rightJustified(2, u'0') + letra;
}

QString figuraDePe(qint32 tipoObj, qint32 cor, const QList<CorPaleta>& cores) {
  if (tipoObj != tipo::Triangulo && tipoObj != tipo::Paralelogramo) return QString();
  int indice = 0;
  // This is the same first-match search as Indice_Cor, but over the palette passed in and with the
  // uppercase prefix.
  for (int i = 1; i <= limite(cores) && indice == 0; ++i)
    if (cores[i].CR_Rgb == cor) indice = i;
  return (tipoObj == tipo::Triangulo ? QStringLiteral("TRIAN") : QStringLiteral("PARAL")) +
         QString::number(indice).rightJustified(2, u'0') + QLatin1Char('C');
}

void ObjetosDesenho::Inclui(qint32 tipoObj, double xi, double yi, double xf, double yf, qint32 cor,
                            const QString& detalhes, bool fixo, QString* figura, int ordem) {
  // The limit is checked before the text case, so a full store refuses a text too.
  if (tot_ >= kMax) {
    MsgBox(QStringLiteral("Não é mais possivel incluir mais Objetos.\r\nA quantidade máxima são 200."),
           vbOKOnly);
    return;
  }
  // A text with no entry under way opens the box 100 units wider than asked and adds no object.
  // TextoNovo must be set for a text to be stored.
  if (tipoObj == tipo::Texto && !TextoNovo) {
    Mostra_CaixaTexto(xi, yi, xf + 100, yf, cor);
    return;
  }
  ++tot_;
  ++contadorOrdem_;
  ObjetoDesenho& o = obj(tot_);
  // The slot is reset so nothing from an earlier use of it survives.
  o = ObjetoDesenho{};
  // Type and coordinates are rounded half to even and held to the qint16 range.
  o.Tipo = inteiro16(tipoObj);
  o.cor = cor;
  o.Xi = inteiro16(xi);
  o.Yi = inteiro16(yi);
  o.Xf = inteiro16(xf);
  o.Yf = inteiro16(yf);
  o.Detalhes = detalhes;
  QString fig = figura ? *figura : QString();
  // A shape's own figure name (a stored or copied one, turned by the rotation
  // buttons) is kept; any other name gives way to the upright one of its colour.
  if (const QString dePe = figuraDePe(tipoObj, cor, d_.Cores);
      !dePe.isEmpty() && !figuraDeForma(tipoObj, fig))
    fig = dePe;
  // The chosen name goes back to the caller; Carrega_Vetor passes the stored record's name, so
  // that record is updated too.
  if (figura) *figura = fig;
  o.Figura = fig;
  o.Fixo = fixo;
  o.Excluido = false;
  // The given stored order goes on the end of ListaOrdem, or the running counter when none is
  // given. Carrega_Vetor rebuilds the list after loading.
  listaOrdem_ += QString::number(ordem != 0 ? ordem : contadorOrdem_) + QLatin1Char(';');
  // Painting creates the new object's element and puts it on top of the stack.
  Paint_Obj(tot_);
}

QString ObjetosDesenho::Obj(int id) const {
  if (id <= 0) return QString();
  const ObjetoDesenho& o = objeto(id);
  // An object with no name, colour 255 and no details gives "=255$10/20&30/40%".
  return o.nome + QLatin1Char('=') + QString::number(o.cor) + QLatin1Char('$') + QString::number(o.Xi) +
         QLatin1Char('/') + QString::number(o.Yi) + QLatin1Char('&') + QString::number(o.Xf) +
         QLatin1Char('/') + QString::number(o.Yf) + QLatin1Char('%') + o.Detalhes;
}

QString ObjetosDesenho::lista(int& ini, int& fin) const {
  // ini is tested before any swap, so ini 300 with fin 1 gives "" when there are 10 objects. ini 5
  // with fin 2 becomes 2..5.
  if (fin < 0 || ini < 0 || ini > tot_) return QString();
  if (ini > fin) std::swap(ini, fin);
  if (fin > tot_) fin = tot_;
  // The result opens with CR LF and each line ends with one: "\r\nA\r\nB\r\n".
  QString r = QStringLiteral("\r\n");
  for (int i = ini; i <= fin; ++i) r += Obj(i) + QStringLiteral("\r\n");
  return r;
}

QString ObjetosDesenho::lista() const {
  // 1..kMax is cut to the count, which means all objects.
  int ini = 1;
  int fin = kMax;
  return lista(ini, fin);
}

int ObjetosDesenho::Carrega_Vetor(bool str) {
  // The background is applied and the order counter reset even when nothing is then loaded.
  Acerta_Fundo(str);
  contadorOrdem_ = 0;
  // An empty stored array loads nothing and keeps the current objects.
  if (d_.vazia(Estrutura::Objetos)) return 0;
  // While an element exists for a type other than text, triangle, parallelogram or figure, nothing
  // is loaded.
  for (int id = 1; id <= kMax; ++id) {
    const qint16 t = objetos_[size_t(id)].Tipo;
    if (elementos_[size_t(id)].existe && t != tipo::Texto && t != tipo::Triangulo &&
        t != tipo::Paralelogramo && t != tipo::Figura)
      return 0;
  }
  // Numbering restarts at 1; Inclui overwrites the slots in turn.
  tot_ = 0;
  QList<std::pair<int, int>> pares;  // stored order, object number
  for (int k = 1; k <= limite(d_.Objetos); ++k) {
    // The empty place a deleted object left in the stored array is no object.
    if (d_.Objetos[k].TP_Cod == 0) continue;
    if (tot_ >= kMax) {
      // One message for a drawing that holds more than the control takes.
      Inclui(d_.Objetos[k].TP_Cod, 0, 0, 0, 0, 0);
      break;
    }
    ObjetoAula& s = d_.Objetos[k];
    // Setting TextoNovo first makes Inclui store the text as an object instead of opening the
    // entry box.
    if (s.TP_Cod == tipo::Texto) TextoNovo = true;
    Inclui(s.TP_Cod, s.OB_X1, s.OB_Y1, s.OB_X2, s.OB_Y2, s.CR_Rgb, s.OB_Detalhe, s.OB_Fixo, &s.FI_NomeArq,
           s.OB_Ordem);
    pares.append({s.OB_Ordem, tot_});
  }
  // stable_sort keeps loading order among equal stored orders, and each sobe lifts an object to
  // the top. Stored orders 3, 1, 2 for objects 1, 2, 3 stack them 2, 3, 1, and ListaOrdem becomes
  // ";2;3;1;".
  std::stable_sort(pares.begin(), pares.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  listaOrdem_ = QStringLiteral(";");
  for (const auto& p : pares) {
    sobe(p.second);
    listaOrdem_ += QString::number(p.second) + QLatin1Char(';');
  }
  muda();
  return 0;
}

void ObjetosDesenho::Monta_Vetores() {
  // With no objects the array is emptied entirely instead of keeping a lone slot 0.
  if (tot_ == 0) {
    d_.Objetos.clear();
    return;
  }
  // Slot k holds object k, slot 0 stays empty and deleted objects leave a default record, so
  // indices keep matching object numbers.
  d_.Objetos = QList<ObjetoAula>(tot_ + 1);
  qint16 seq = 0;
  for (int k = 1; k <= tot_; ++k) {
    const ObjetoDesenho& o = objeto(k);
    if (o.Excluido) continue;
    ObjetoAula& s = d_.Objetos[k];
    // The sequence counts only kept objects: objects 1, 2 (deleted) and 3 get 1 and 2.
    s.OB_Sequencia = ++seq;
    s.TP_Cod = o.Tipo;
    s.CR_Rgb = o.cor;
    s.CR_Cod = servicos_.codigoCor(o.cor);
    s.OB_Detalhe = o.Detalhes;
    s.OB_X1 = o.Xi;
    s.OB_Y1 = o.Yi;
    s.OB_X2 = o.Xf;
    s.OB_Y2 = o.Yf;
    s.OB_Fixo = false;
    s.FI_NomeArq = o.Figura;
    // An empty figure gives code 0 without a lookup.
    s.FI_Cod = o.Figura.isEmpty() ? 0 : servicos_.codigoFigura(o.Figura);
  }
  // Each number's position in ListaOrdem becomes its OB_Ordem: ";2;3;1;" gives object 2 order 1,
  // object 3 order 2 and object 1 order 3. Numbers outside 1..tot_ are skipped.
  const QStringList ordem = listaOrdem_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (int k = 0; k < ordem.size(); ++k) {
    const int n = ordem[k].toInt();
    if (n >= 1 && n <= tot_) d_.Objetos[n].OB_Ordem = qint16(k + 1);
  }
}

// --- painting ---

int ObjetosDesenho::Paint_Obj(int id) {
  // Numbers outside 1..kMax paint nothing and still return 0.
  if (id < 1 || id > kMax) return 0;
  const ObjetoDesenho& o = objeto(id);
  Elemento& e = elem(id);
  // An object painted a second time keeps its element as it is.
  if (!e.existe) {
    // The current template width and border are taken at first painting, so a later template
    // change affects only new elements.
    e = Elemento{};
    e.existe = true;
    e.espessura = espessuraModelo_;
    e.estiloBorda = bordaModelo_;
    pilha_.append(id);
    switch (o.Tipo) {
      case tipo::Linha:
        // A line of the background colour switches to white on a 0 background and to 0 otherwise,
        // so it stays visible.
        e.cor = o.cor != corFundo_ ? o.cor : (corFundo_ == 0 ? 0xFFFFFF : 0);
        e.visivel = true;
        break;
      case tipo::Triangulo:
      case tipo::Paralelogramo:
      case tipo::Figura: {
        QString arquivo;
        // The free drawing's stamps of the file picker are paths; those of a
        // lesson's stamp column are figure names, found as everywhere else.
        const bool caminho = o.Figura.contains(QLatin1Char('/')) || o.Figura.contains(QLatin1Char('\\'));
        // Only a figure object in pupil mode uses the path as given. Otherwise the name is looked
        // up, then the details when the name finds no file.
        if (ModoAluno && o.Tipo == tipo::Figura && caminho) {
          arquivo = o.Figura;
        } else {
          arquivo = servicos_.arquivoFigura(o.Figura);
          if (arquivo.isEmpty()) arquivo = servicos_.arquivoFigura(o.Detalhes);
        }
        e.arquivo = arquivo;
        e.visivel = true;
        break;
      }
      case tipo::Texto:
        e.cor = o.cor;
        e.tamanhoFonte = tamanhoTexto(o.Detalhes);
        e.visivel = e.tamanhoFonte > 0;  // a size that is no number leaves the label hidden
        // The text painted last becomes the current text.
        textoAtual_ = id;
        break;
      default:
        e.cor = o.cor;
        // Other types are visible only from Retangulo to RetanguloArredondado (1 to 5); an unknown
        // type gets a hidden element.
        e.visivel = o.Tipo >= tipo::Retangulo && o.Tipo <= tipo::RetanguloArredondado;
        break;
    }
  }
  // aoMudar runs even when the element already existed.
  muda();
  return 0;
}

int ObjetosDesenho::Pinta() {
  int r = 0;
  // The loop stops at the first positive result. Paint_Obj returns only 0, so every object is
  // painted.
  for (int i = 1; i <= tot_ && r <= 0; ++i) r = Paint_Obj(i);
  return r;
}

int ObjetosDesenho::Muda_Cor_Objeto(int id, qint32 cor) {
  ObjetoDesenho& o = obj(id);
  // Figures keep their colour; nothing changes and aoMudar is not called.
  if (o.Tipo == tipo::Figura) return 0;
  o.cor = cor;
  // The last letter of the current name is kept while the colour index changes: "TRIAN04D"
  // recoloured to slot 7 becomes "Trian07D".
  const QString letra = o.Figura.right(1);
  if (o.Tipo == tipo::Triangulo) {
    Muda_Figura(id, nomeGerado(QStringLiteral("Trian"), cor, letra));
  } else if (o.Tipo == tipo::Paralelogramo) {
    Muda_Figura(id, nomeGerado(QStringLiteral("Paral"), cor, letra));
  } else if (elem(id).existe) {
    elem(id).cor = cor;
  }
  muda();
  return 0;
}

int ObjetosDesenho::Muda_Figura(int id, const QString& figNova) {
  obj(id).Figura = figNova;
  // An element not yet made gets its file when it is first painted.
  if (elem(id).existe) elem(id).arquivo = servicos_.arquivoFigura(figNova);
  muda();
  return 0;
}

int ObjetosDesenho::Muda_Cor_Fundo(qint32 cor) {
  corFundo_ = cor;
  // The header follows the new colour, so a stored drawing keeps its background.
  d_.cabecalho.CR_Rgb = cor;
  muda();
  return 0;
}

bool ObjetosDesenho::Figura_Fundo(const QString& nomeFigura) {
  CabecalhoDesenho& c = d_.cabecalho;
  // An empty name clears the code, name and file and returns false.
  if (nomeFigura.isEmpty()) {
    c.FI_Cod = 0;
    c.FI_NomeArq.clear();
    arquivoFundo_.clear();
    muda();
    return false;
  }
  // In text or pupil mode the code is not looked up, so the old code stays while the name changes.
  if (!ModoTexto && !ModoAluno) c.FI_Cod = servicos_.codigoFigura(nomeFigura);
  arquivoFundo_ = servicos_.arquivoFundo(nomeFigura);
  c.FI_NomeArq = nomeFigura;
  muda();
  return true;
}

int ObjetosDesenho::Acerta_Fundo(bool) {
  // The flag is ignored. A header without a figure name leaves the current background file
  // untouched.
  Muda_Cor_Fundo(d_.cabecalho.CR_Rgb);
  if (!d_.cabecalho.FI_NomeArq.isEmpty()) Figura_Fundo(d_.cabecalho.FI_NomeArq);
  return 0;
}

bool ObjetosDesenho::Som_Inicial(const QString& nomeSom) {
  CabecalhoDesenho& c = d_.cabecalho;
  if (nomeSom.isEmpty()) {
    // No sound stores the code as the text "0"; otherwise the looked-up number is stored as text.
    c.SO_Cod = QStringLiteral("0");
    c.SO_NomeArq.clear();
    return false;
  }
  c.SO_NomeArq = nomeSom;
  c.SO_Cod = QString::number(servicos_.codigoSom(nomeSom));
  return true;
}

int ObjetosDesenho::MousePointer(int codigo) {
  // aoMudar runs so the widget can show the new pointer.
  ponteiro_ = codigo;
  muda();
  return 0;
}

}  // namespace tavelo::drawing
