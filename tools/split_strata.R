# The arrays and the pooling of the stages that the split-plot references share
# (tools/split_plot_reference.R, tools/split_straddle_reference.R), written apart from the
# code.
#
# The arrays are built from their basic columns (the runs in the order of the full factorial
# of X1, X2, ..., X1 the slowest): the 2-level column j is the sum mod 2 of the basic columns
# of j's bits (bit 0 X1); the 3-level columns in the standard order, X1, X2, X1+X2, 2X1+X2,
# X3, X1+X3, 2X1+X3, X2+X3, X1+X2+X3, 2X1+X2+X3, 2X2+X3, X1+2X2+X3, 2X1+2X2+X3. A stage's
# units are the runs that share the levels of every column of the stages up to it.

two_level <- function(p) {
  runs <- 2^p
  x <- sapply(1:p, function(m) (0:(runs - 1)) %/% 2^(p - m) %% 2)
  sapply(1:(runs - 1), function(j) {
    bits <- as.integer(intToBits(j))[1:p]
    (x %*% bits) %% 2 + 1
  })
}
three_level <- function(p) {
  runs <- 3^p
  x <- sapply(1:p, function(m) (0:(runs - 1)) %/% 3^(p - m) %% 3)
  vecs <- list()
  for (k in 1:p) {
    v <- rep(0, p); v[k] <- 1; vecs[[length(vecs) + 1]] <- v
    if (k > 1) for (n in 1:(3^(k - 1) - 1)) {
      w <- rep(0, p); w[k] <- 1
      w[1:(k - 1)] <- (n %/% 3^(0:(k - 2))) %% 3
      vecs[[length(vecs) + 1]] <- w
    }
  }
  sapply(vecs, function(v) (x %*% v) %% 3 + 1)
}

units_of <- function(arr, cols) as.integer(factor(apply(arr[, cols, drop = FALSE], 1, paste, collapse = "")))

# An error's variance, S / df (0 without a degree of freedom).
V <- function(e) if (e["df"] > 0) e["S"] / e["df"] else 0

# The error each stage's terms are tested against, from each stage's own error (`err`, a
# list of c(S, df)) and the repetitions' (`rep_err`, NULL without): each stage's error
# against the repetitions' (without them every stage but the last against the last
# stage's) at 5 %; a significant stage with the stages before it not yet taken tests
# against the sum of their errors; the stages after the last significant one pool with the
# repetitions.
pooled_errors <- function(err, rep_err) {
  K <- length(err)
  sig <- rep(FALSE, K)
  against <- if (!is.null(rep_err) && V(rep_err) != 0) rep_err else NULL
  for (k in 1:K) {
    b <- if (!is.null(against)) against else if (k < K) err[[K]] else NULL
    if (is.null(b) || err[[k]]["df"] == 0 || V(err[[k]]) == 0 || V(b) == 0) next
    sig[k] <- V(err[[k]]) / V(b) > qf(0.95, err[[k]]["df"], b["df"])
  }
  final <- vector("list", K); prev <- 0
  for (c in 1:K) if (sig[c]) {
    tot <- Reduce(`+`, err[(prev + 1):c]); for (k in (prev + 1):c) final[[k]] <- tot; prev <- c }
  if (prev < K) {
    tot <- Reduce(`+`, err[(prev + 1):K]); if (!is.null(against)) tot <- tot + against
    for (k in (prev + 1):K) final[[k]] <- tot }
  final
}
