# The book viewer's state and dispatcher out of its form F_Livro into BooksCore: what the form tests read and call, old -> new.
# Usage: git grep -lE 'F_Livro&' -- tests/books/forms | xargs sed -i -E -f scripts/layout/60-books-state.sed
s/\b(f|leitor|leitura|antes|montagem)\.(cfg|aula|livro|Montagem|Com_Gancho|Aula_Avulsa|Placa_Som|Montado|Livro_Carregado|Atual|PagTela|Celula_Figura|Botao_Som|Atual_Salvo|Linhas_Salvo|Colunas_Salvo)\b/estado().\2/g
s/\b(f|leitor|leitura|antes|montagem)\.(recebe|TrataWM_COPYDATA|edicoesPendentes|hubPerdido|textoDoLivro|Envia_Livro)\(/core().\2(/g
s/f_->Com_Gancho/estado().Com_Gancho/
s/f_->Tab->/f_->livro().Tab->/
