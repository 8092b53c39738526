# The final error terms of a classified study's ANOVA table after pooling, as the ANOVA
# screen pools them: each row's sum of squares and variance as the table shows them (three
# decimals), the errors tested against each other at 5 % with qf, and every pooled error
# the variance its row shows (three decimals). Sourced by the classified
# reference scripts; needs `shown` defined before the call.

sig <- function(A, B) B$V != 0 && A$f >= 1 && B$f >= 1 && A$V / B$V > qf(0.95, A$f, B$f)

# An error row as the table shows it; a pooled row from shown sums.
shown_row <- function(x) { S <- shown(x[2]); list(f = x[1], S = S, V = if (x[1] > 0) shown(S / x[1]) else 0) }
pooled_row <- function(f, S) list(f = f, S = S, V = if (f > 0) shown(S / f) else 0)

# The final error terms after pooling `pool` into e1 and `rpool` into e2 (with R).
final_errors <- function(cs, pool, rpool) {
  rows <- cs$rows
  f1 <- rows$e1[1] + sum(sapply(pool, function(s) rows[[s]][1]))
  S1 <- shown(rows$e1[2]) + sum(sapply(pool, function(s) shown(rows[[s]][2])))
  e1 <- pooled_row(f1, S1)
  if (cs$nR == 1) {
    e2 <- shown_row(rows$e2)
    if (e2$V == 0) return(c(e1$V, e1$f, 0, 0))
    if (e1$V == 0) return(c(pooled_row(e2$f, e2$S)$V, e2$f, 0, 0))
    if (sig(e1, e2)) return(c(e1$V, e1$f, 0, 0))
    f <- e1$f + e2$f
    return(c(pooled_row(f, e1$S + e2$S)$V, f, 0, 0))
  }
  f2 <- rows$e2[1] + sum(sapply(rpool, function(s) rows[[s]][1]))
  S2 <- shown(rows$e2[2]) + sum(sapply(rpool, function(s) shown(rows[[s]][2])))
  e2 <- pooled_row(f2, S2)
  e3 <- shown_row(rows$e3)
  if (e1$V == 0 || e2$V == 0) stop("no usable error in ", cs$name)
  if (sig(e1, e2)) {
    if (e3$V == 0 || sig(e2, e3)) return(c(e1$V, e1$f, e2$V, e2$f))
    f <- e2$f + e3$f
    return(c(e1$V, e1$f, pooled_row(f, e2$S + e3$S)$V, f))
  }
  a <- pooled_row(e1$f + e2$f, e1$S + e2$S)
  if (e3$V == 0 || sig(a, e3)) return(c(a$V, a$f, a$V, a$f))
  f <- a$f + e3$f
  V <- pooled_row(f, a$S + e3$S)$V
  c(V, f, V, f)
}
