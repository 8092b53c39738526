# The data of the ANOVA reference generators (tools/anova_reference.R and
# tools/anova_steps_reference.R, which both source this file): the standard L16 array,
# random data cubes for measured data, two classes and ordered classes, the long form aov
# reads, and each case's table rows from R's aov. Only functions and constants: the random
# numbers are drawn by the caller, after its own set.seed.

standard_l16 <- function() {
  rv <- function(j) { b <- as.integer(intToBits(j))[1:4]; sum(b * c(8, 4, 2, 1)) }
  lv <- matrix(0L, 16, 15)
  for (r in 0:15) for (j in 1:15) {
    x <- bitwAnd(r, rv(j)); lv[r + 1, j] <- 1L + (sum(as.integer(intToBits(x))) %% 2L)
  }
  lv
}
L16 <- standard_l16()

symbols_with_errors <- c("A", "B", "AB", "C", "AC", "e", "D", "F", "AF", "e", "G", "CF", "H", "e", "I")
symbols_full <- c("A", "B", "AB", "C", "AC", "BC", "D", "F", "AF", "BF", "G", "CF", "H", "J", "I")

make_cube <- function(k, nR, n) {
  m <- if (k == 1) n + 1 else if (k == 2) 2 else k + 1
  effect <- rnorm(16, 0, 3)
  cube <- list()
  for (j in 1:nR) {
    mat <- matrix(0, 16, m)
    for (i in 1:16) {
      if (k == 1) mat[i, 1:n] <- round(50 + effect[i] + 2 * j + rnorm(n, 0, 2), 2)
      else if (k == 2) mat[i, 1] <- rbinom(1, n, plogis(effect[i] / 3 + 0.2 * j))
      else {
        pr <- exp(seq_len(k) * effect[i] / 6 + runif(k, 0, 0.5))
        mat[i, 1:k] <- as.vector(rmultinom(1, n, pr / sum(pr)))
      }
    }
    cube[[j]] <- mat
  }
  cube
}

long_data <- function(k, nR, n, cube) {
  rows <- list()
  for (j in 1:nR) for (i in 1:16) {
    v <- cube[[j]][i, ]
    if (k == 1) rows[[length(rows) + 1]] <- data.frame(R = j, run = i, y = v[1:n])
    else if (k == 2) rows[[length(rows) + 1]] <- data.frame(R = j, run = i, y = c(rep(1, v[1]), rep(0, n - v[1])))
    else rows[[length(rows) + 1]] <- data.frame(R = j, run = i, cls = rep(seq_len(k), times = v[1:k]))
  }
  d <- do.call(rbind, rows)
  for (col in 1:15) d[[paste0("c", col)]] <- factor(L16[d$run, col])
  d$R <- factor(d$R)
  d$run <- factor(d$run)
  d
}

# The aov term of a column symbol: its own column for a letter, the two columns of the
# letters for an interaction.
term_of <- function(sym, symbols) {
  if (nchar(sym) == 1) return(paste0("c", which(symbols == sym)))
  a <- which(symbols == substr(sym, 1, 1)); b <- which(symbols == substr(sym, 2, 2))
  paste0("c", a, ":c", b)
}

# Sum Sq and Df of every term of every stratum, one response.
strata_table <- function(d, terms, nR) {
  rhs <- paste(terms, collapse = " + ")
  f <- if (nR > 1) paste0("yy ~ (", rhs, ") * R + Error(run/R)") else paste0("yy ~ ", rhs, " + Error(run)")
  s <- summary(aov(as.formula(f), data = d))
  res <- list()
  for (st in names(s)) {
    tab <- s[[st]][[1]]
    nm <- trimws(rownames(tab))
    for (i in seq_along(nm)) res[[paste(st, nm[i])]] <- c(tab[i, "Df"], tab[i, "Sum Sq"])
  }
  res
}

get_term <- function(tab, key) if (is.null(tab[[key]])) c(0, 0) else tab[[key]]

# A case: random data, then the table rows from aov. Options:
#   ordered  classes by accumulation (TRUE: the indicators of the cumulative classes
#            1..k-1) or by frequencies (FALSE: the indicators of the classes 1..k); either
#            way every row's df is (k - 1) times its contrast df.
#   levels   columns the plan relabels, as list("col" = 16 levels, NA where the column is
#            empty): a 4- or 8-level factor on one column (its other columns "-", empty).
#   parts    the component rows of a 3-level factor beside its idle column "ア":
#            list(space = "c1:c2", rows = c("A12", "A13")); each row's column holds its
#            levels on half of the runs (levels), its sum of squares the squares of the
#            level totals of those runs by tapply; together they are the aov term space.
make_case <- function(name, k, nR, n, symbols, ordered = TRUE, levels = NULL, parts = NULL) {
  cube <- make_cube(k, nR, n)
  case_rows(name, k, nR, n, symbols, cube, ordered, levels, parts)
}

# The table rows of a given data cube (a list of nR matrices, 16 runs each: the n values,
# or the count of class 1 for two classes, or the counts of the k classes).
case_rows <- function(name, k, nR, n, symbols, cube, ordered = TRUE, levels = NULL, parts = NULL) {
  d <- long_data(k, nR, n, cube)
  skip <- c("e", "-", if (!is.null(parts)) parts$rows)
  # A multi-level factor's column takes its levels; the component columns of a 3-level
  # factor stay as the array has them (their space is the term parts$space).
  for (col in names(levels))
    if (!(symbols[as.integer(col)] %in% skip)) d[[paste0("c", col)]] <- factor(levels[[col]][as.integer(d$run)])
  used <- symbols[!(symbols %in% skip)]
  terms <- sapply(used, term_of, symbols = symbols)
  aov_terms <- c(terms, if (!is.null(parts)) parts$space)
  resp <- list()
  if (k <= 2) resp[[1]] <- list(y = d$y, w = 1)
  else {
    cls <- if (ordered) lapply(1:(k - 1), function(c) d$cls <= c) else lapply(1:k, function(c) d$cls == c)
    for (c in seq_along(cls)) { y <- as.numeric(cls[[c]]); p <- mean(y); resp[[c]] <- list(y = y, w = 1 / (p * (1 - p))) }
  }
  # Degrees of freedom: ordered classes add theirs once per cumulative class (k - 1 in
  # all); unordered classes count them once, times k - 1.
  mult <- if (k >= 3 && !ordered) k - 1 else 1
  acc <- list()
  first <- TRUE
  addrow <- function(sym, df, ss) {
    if (is.null(acc[[sym]])) acc[[sym]] <<- c(0, 0)
    acc[[sym]] <<- acc[[sym]] + c(if (ordered || k <= 2 || first) mult * df else 0, ss)
  }
  for (r in resp) {
    d$yy <- r$y
    tab <- strata_table(d, aov_terms, nR)
    w <- r$w
    N <- length(r$y)
    addrow("(m)", 1, w * sum(r$y)^2 / N)
    for (i in seq_along(used)) {
      x <- get_term(tab, paste("Error: run", terms[i]))
      addrow(used[i], x[1], w * x[2])
    }
    if (!is.null(parts)) {
      space <- get_term(tab, paste("Error: run", parts$space))
      sum_parts <- c(0, 0)
      for (sym in parts$rows) {
        col <- which(symbols == sym)
        lv <- levels[[as.character(col)]][as.integer(d$run)]
        on <- !is.na(lv)
        tot <- tapply(r$y[on], lv[on], sum); cnt <- tapply(r$y[on], lv[on], length)
        ss <- sum(tot^2 / cnt) - sum(tot)^2 / sum(cnt)
        addrow(sym, length(tot) - 1, w * ss)
        sum_parts <- sum_parts + c(length(tot) - 1, ss)
      }
      stopifnot(abs(sum_parts[2] - space[2]) < 1e-8 * max(1, space[2]), sum_parts[1] == space[1])
    }
    x <- get_term(tab, "Error: run Residuals"); addrow("e1", x[1], w * x[2])
    if (nR > 1) {
      x <- get_term(tab, "Error: run:R R"); addrow("R", x[1], w * x[2])
      for (i in seq_along(used)) {
        x <- get_term(tab, paste0("Error: run:R ", terms[i], ":R"))
        addrow(paste0("R", used[i]), x[1], w * x[2])
      }
      x <- get_term(tab, "Error: run:R Residuals"); addrow("e2", x[1], w * x[2])
      x <- get_term(tab, "Error: Within Residuals"); addrow("e3", x[1], w * x[2])
    } else {
      x <- get_term(tab, "Error: Within Residuals"); addrow("e2", x[1], w * x[2])
    }
    addrow("St", N - 1, w * (sum(r$y^2) - sum(r$y)^2 / N))
    first <- FALSE
  }
  list(name = name, k = k, nR = nR, n = n, symbols = symbols, cube = cube, rows = acc,
       ordered = ordered, levels = levels)
}
