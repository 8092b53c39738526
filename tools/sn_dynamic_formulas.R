# The dynamic SN ratios of one set of observations, from the formulas, for the reference
# scripts that need them (sourced by tools/sn_dynamic_reference.R and
# tools/sn_gain_dynamic_reference.R). Over the n observations y at signal values M:
#   zero-point        r = sum(M^2), L = sum(M y), Sb = L^2 / r, ST = sum(y^2),
#                     Ve = (ST - Sb) / (n - 1)
#   reference-point   the same of M - M1 and y - mean(y at M1), Ve = (ST - Sb) / (n - 2)
#   eta = 10 log10(((Sb - Ve) / r) / Ve), S = 10 log10((Sb - Ve) / r), beta = L / r
dynamic <- function(M, y, reference) {
  if (reference) {
    ys <- mean(y[M == M[1]])
    M <- M - M[1]
    y <- y - ys
  }
  n <- length(y)
  r <- sum(M^2); L <- sum(M * y); Sb <- L^2 / r; ST <- sum(y^2)
  Ve <- (ST - Sb) / (n - if (reference) 2 else 1)
  c(n = n, eta = 10 * log10(((Sb - Ve) / r) / Ve), S = 10 * log10((Sb - Ve) / r), beta = L / r)
}
