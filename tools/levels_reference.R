#!/usr/bin/env Rscript
# Reference level-mean tables from R for random data on the L16 array: the level means
# (tapply over the same runs), the effective number of data behind each mean (table) and
# the 95 % half-widths sqrt(qf(0.95, 1, phi) * Ve / ne) (times p (1 - p) for classes,
# with p = 1 / (2 ne) for a proportion of 0 or 1). Writes
# tests/fixtures/levels/level_tables_reference.txt (committed; the tests read it, so the
# build needs no R).
#
#   Rscript tools/levels_reference.R [output file]
#
# Each case lists its settings, the column symbols, the error terms the tables are built
# with ("errors Ve1 phi1 Ve2 phi2"), the marked rows, the rows whose back data are built
# ("back ..."), the data cube (outer level x run lines of the m data columns), then, in
# the order the level grid shows them, one line per row of the tables: "line <label>
# <column>:<value> ... df:<value>", the label MEAN standing for the row "平均"; then
# "backdata" and the lines of the back-data grid (values only). Values are as the grids
# show them before rounding: counts and classes in per cent. The tables crossed with the
# outer factor R take the means within one outer level and the outer factor's error.
#
# The cases of a 3-level factor A (typed "3A" beside the idle column "ア" of column 1: its
# component rows A12 on column 2, levels 1 and 2 on runs 1-8, and A13 on column 3, levels 1
# and 3 on runs 9-16) and of a 7-level factor (A14 on column 2, levels 1-4 on runs 1-8, A17
# on column 3, levels 1, 5, 6, 7 on runs 9-16, columns 4-7 absorbed) also list their
# relabelled columns ("levels col l1 .. l16", "-" for none). A level mean of such a factor
# is the fit of lm(y ~ idle column + A) at that level, averaged over the two levels of the
# idle column (for classes the same fit of each class indicator); the table's mean row is
# the mean of all data. Its half-widths rest, as the tables take them, on the runs at level
# 1 of the marked component column (4 for 3 levels, 2 for 7) times the data per run. Its
# degrees of freedom beside every level row: the design's 2 for 3 levels (times the class
# term); for 7 levels the rule of the effective degrees of freedom per level gives 4 (the
# component column's 8 runs over the 2 at level 1, less 1, plus 1), which the fixture
# follows, although the design gives the factor 6. Beside a table crossed with R they are
# multiplied by R's degrees of freedom.
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/levels/level_tables_reference.txt"
set.seed(20270105)

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "anova_cases.R"))

symbols <- symbols_with_errors

# The responses of a case: one 0/1 or measured column per shown class column.
# Measured: y; two classes: y (counted = 1); classes: one indicator per class.
class_indicator <- function(d, c) as.numeric(d$cls == c)
cum_indicator <- function(d, c) as.numeric(d$cls <= c)

fmt <- function(x) sprintf("%.17g", x)

# A half-width, or NA when there is no value.
half_width <- function(Ve, phi, ne, p = NULL) {
  if (ne == 0 || phi < 1) return(NA)
  F <- qf(0.95, 1, phi)
  if (is.null(p)) return(sqrt(F * Ve / ne))
  if (p == 0 || p == 1) p <- 1 / (2 * ne)
  sqrt(F * Ve * p * (1 - p) / ne)
}

# The shown columns of one row: means of the selected observations `sel`, and their
# half-widths (none for a row "平均": hw = FALSE).
row_cells <- function(cs, d, sel, Ve, phi, hw) {
  k <- cs$k; D <- cs$dropped
  cells <- list()
  ne <- sum(sel)
  if (k <= 2) {
    scale <- if (k == 1) 1 else 100
    if (ne > 0) cells[["1"]] <- scale * mean(d$y[sel])
    if (hw) { h <- half_width(Ve, phi, ne); if (!is.na(h)) cells[["3"]] <- scale * h }
  } else {
    S <- 2 * k + 3 - D
    if (ne > 0) {
      for (c in 1:k) cells[[as.character(c + 2)]] <- 100 * mean(class_indicator(d, c)[sel])
      for (c in 1:(k - D)) {
        p <- if (D == 1) mean(cum_indicator(d, c)[sel]) else mean(class_indicator(d, c)[sel])
        cells[[as.character(k + 2 + c)]] <- 100 * p
        if (hw) { h <- half_width(Ve, phi, ne, p); if (!is.na(h)) cells[[as.character(S + c)]] <- 100 * h }
      }
    }
  }
  cells
}

line_text <- function(label, cells, df = NULL) {
  parts <- c("line", label)
  for (col in names(cells)) parts <- c(parts, paste0(col, ":", fmt(cells[[col]])))
  if (!is.null(df)) parts <- c(parts, paste0("df:", fmt(df)))
  paste(parts, collapse = " ")
}

# The values of a back-data row (no half-widths): as row_cells without them.
back_cells <- function(cs, d, sel) row_cells(cs, d, sel, 0, 0, FALSE)

# The lines of the back table of one row symbol, as the viewer's grid shows them.
back_lines <- function(cs, d, sym) {
  lines <- c()
  if (nchar(sym) == 1) {
    col <- which(symbols == sym)
    for (j in 1:2) lines <- c(lines, line_text(paste0(sym, j), back_cells(cs, d, d[[paste0("c", col)]] == j)))
    lines <- c(lines, "line MEAN")
  } else if (nchar(sym) == 2 && substr(sym, 1, 1) == "R") {
    x <- substr(sym, 2, 2); col <- which(symbols == x)
    for (q in 1:cs$nR) for (j in 1:2)
      lines <- c(lines, line_text(paste0("R", q, x, j), back_cells(cs, d, d$R == q & d[[paste0("c", col)]] == j)))
    lines <- c(lines, "line MEAN")
  } else {
    a <- which(symbols == substr(sym, 1, 1)); b <- which(symbols == substr(sym, 2, 2))
    for (i in 1:2) for (j in 1:2) {
      sel <- d[[paste0("c", a)]] == i & d[[paste0("c", b)]] == j
      lines <- c(lines, line_text(paste0(symbols[a], i, symbols[b], j), back_cells(cs, d, sel)))
    }
    lines <- c(lines, line_text("MEAN", back_cells(cs, d, rep(TRUE, nrow(d)))))
  }
  lines
}

level_case <- function(name, k, nR, n, dropped, marked) {
  cube <- make_cube(k, nR, n)
  d <- long_data(k, nR, n, cube)
  cs <- list(name = name, k = k, nR = nR, n = n, dropped = dropped, cube = cube, marked = marked)
  cs$Ve1 <- round(runif(1, 0.5, 4), 3); cs$phi1 <- sample(2:20, 1)
  cs$Ve2 <- round(runif(1, 0.5, 4), 3); cs$phi2 <- sample(2:20, 1)
  cc <- if (k >= 3) k - 1 else 1  # the class term of the degrees of freedom
  lines <- c()
  all <- rep(TRUE, nrow(d))
  mean_line <- function() line_text("MEAN", row_cells(cs, d, all, 0, 0, FALSE))
  # Factor rows in the order of the table (the columns of the array).
  for (sym in symbols) {
    if (!(sym %in% marked)) next
    if (nchar(sym) == 1) {
      col <- which(symbols == sym)
      for (j in 1:2) {
        sel <- d[[paste0("c", col)]] == j
        lines <- c(lines, line_text(paste0(sym, j), row_cells(cs, d, sel, cs$Ve1, cs$phi1, TRUE), 1 * cc))
      }
      lines <- c(lines, mean_line())
    } else {
      a <- which(symbols == substr(sym, 1, 1)); b <- which(symbols == substr(sym, 2, 2))
      for (i in 1:2) for (j in 1:2) {
        sel <- d[[paste0("c", a)]] == i & d[[paste0("c", b)]] == j
        lines <- c(lines, line_text(paste0(symbols[a], i, symbols[b], j),
                                    row_cells(cs, d, sel, cs$Ve1, cs$phi1, TRUE), 1 * cc))
      }
      lines <- c(lines, mean_line())
    }
  }
  # The outer factor R: one level rests on all 16 runs at that level.
  if (nR > 1 && "R" %in% marked) {
    for (q in 1:nR) {
      sel <- d$R == q
      lines <- c(lines, line_text(paste0("R", q), row_cells(cs, d, sel, cs$Ve2, cs$phi2, TRUE), (nR - 1) * cc))
    }
    lines <- c(lines, mean_line())
  }
  # R crossed with the marked factors and interactions, in the order of the table.
  if (nR > 1) for (sym in symbols) {
    if (!(paste0("R", sym) %in% marked)) next
    if (nchar(sym) == 1) {
      col <- which(symbols == sym)
      for (q in 1:nR) for (j in 1:2) {
        sel <- d$R == q & d[[paste0("c", col)]] == j
        cells <- row_cells(cs, d, sel, cs$Ve2, cs$phi2, TRUE)
        if (k >= 3) cells[["1"]] <- cells[["3"]]  # class 1 again in the hidden column 1
        lines <- c(lines, line_text(paste0("R", q, sym, j), cells, (nR - 1) * cc))
      }
    } else {
      a <- which(symbols == substr(sym, 1, 1)); b <- which(symbols == substr(sym, 2, 2))
      for (q in 1:nR) for (i in 1:2) for (j in 1:2) {
        sel <- d$R == q & d[[paste0("c", a)]] == i & d[[paste0("c", b)]] == j
        lines <- c(lines, line_text(paste0("R", q, symbols[a], i, symbols[b], j),
                                    row_cells(cs, d, sel, cs$Ve2, cs$phi2, TRUE), (nR - 1) * cc))
      }
    }
    lines <- c(lines, mean_line())
  }
  cs$lines <- lines
  cs$back <- c("A", "AB", "C", if (nR > 1) "RA")
  cs$backlines <- unlist(lapply(cs$back, function(sym) back_lines(cs, d, sym)))
  cs
}

write_case <- function(con, cs) {
  writeLines(sprintf("case %s", cs$name), con)
  writeLines(sprintf("kind %d", cs$k), con)
  writeLines(sprintf("outer %d", cs$nR), con)
  writeLines(sprintf("perrun %d", cs$n), con)
  writeLines(sprintf("dropped %d", cs$dropped), con)
  writeLines(paste("symbols", paste(if (is.null(cs$symbols)) symbols else cs$symbols, collapse = " ")), con)
  for (col in names(cs$levels)) {
    lv <- cs$levels[[col]]
    writeLines(paste("levels", col, paste(ifelse(is.na(lv), "-", lv), collapse = " ")), con)
  }
  writeLines(sprintf("errors %s %d %s %d", fmt(cs$Ve1), cs$phi1, fmt(cs$Ve2), cs$phi2), con)
  writeLines(paste("marked", paste(cs$marked, collapse = " ")), con)
  writeLines(paste("back", paste(cs$back, collapse = " ")), con)
  writeLines("data", con)
  for (j in 1:cs$nR) for (i in 1:16) writeLines(paste(format(cs$cube[[j]][i, ], trim = TRUE), collapse = " "), con)
  writeLines("expect", con)
  writeLines(cs$lines, con)
  writeLines("backdata", con)
  writeLines(cs$backlines, con)
  writeLines("end", con)
}

marked <- c("A", "B", "AB", "C", "AF", "R", "RA", "RAB")
cases <- list()
for (n in 1:3) cases[[length(cases) + 1]] <- level_case(sprintf("measured_n%d_R1", n), 1, 1, n, 0, marked)
cases[[length(cases) + 1]] <- level_case("measured_n2_R2", 1, 2, 2, 0, marked)
cases[[length(cases) + 1]] <- level_case("measured_n1_R3", 1, 3, 1, 0, marked)
cases[[length(cases) + 1]] <- level_case("twoclass_f10_R1", 2, 1, 10, 0, marked)
cases[[length(cases) + 1]] <- level_case("twoclass_f10_R2", 2, 2, 10, 0, marked)
cases[[length(cases) + 1]] <- level_case("classes3_ordered_R1", 3, 1, 20, 1, marked)
cases[[length(cases) + 1]] <- level_case("classes3_unordered_R1", 3, 1, 20, 0, marked)
cases[[length(cases) + 1]] <- level_case("classes3_ordered_R2", 3, 2, 20, 1, marked)

# ---------------------------------------------------------------- 3- and 7-level factors
# Appended after the cases above, so that their random numbers are drawn after theirs.

idle <- "\u30a2"
sym_three <- c(idle, "A12", "A13", "B", "e", "e", "C", "D", "e", "e", "F", "e", "G", "e", "H")
sym_seven <- c(idle, "A14", "A17", "-", "-", "-", "-", "B", "e", "C", "D", "e", "F", "G", "e")
three_columns <- list("2" = c(rep(1, 4), rep(2, 4), rep(NA, 8)), "3" = c(rep(NA, 8), rep(1, 4), rep(3, 4)))
seven_columns <- list("2" = c(rep(1:4, each = 2), rep(NA, 8)), "3" = c(rep(NA, 8), rep(c(1, 5, 6, 7), each = 2)))

# The level of the multi-level factor in each observation, from the standard columns: 3
# levels from the idle column 1 and column 2 (3 where both are at 2); 7 levels from the
# idle column, column 2 and the third base column 4 (the 8-level code with its code 5
# merged into level 1).
multi_level <- function(d, L) {
  i <- as.integer(d$c1); a <- as.integer(d$c2)
  if (L == 3) return(ifelse(i == 2 & a == 2, 3L, a))
  b <- as.integer(d$c4)
  code <- 4 * (i - 1) + 2 * (a - 1) + (b - 1) + 1
  c(1L, 2L, 3L, 4L, 1L, 5L, 6L, 7L)[code]
}

# The mean of y at level j of the factor: the fit of lm(y ~ idle + A) at j, averaged over
# the two levels of the idle column.
combined_mean <- function(y, d, j) {
  dd <- data.frame(y = y, idle = d$c1, A = factor(d$A))
  fit <- lm(y ~ idle + A, data = dd)
  nd <- data.frame(idle = factor(1:2, levels = levels(dd$idle)), A = factor(j, levels = levels(dd$A)))
  mean(predict(fit, newdata = nd))
}

# The shown columns of level j of the multi-level factor over the observations `sel`.
multi_cells <- function(cs, d, sel, j, Ve, phi, ne) {
  k <- cs$k; D <- cs$dropped
  ds <- d[sel, , drop = FALSE]
  cells <- list()
  if (k <= 2) {
    scale <- if (k == 1) 1 else 100
    cells[["1"]] <- scale * combined_mean(ds$y, ds, j)
    h <- half_width(Ve, phi, ne); if (!is.na(h)) cells[["3"]] <- scale * h
  } else {
    S <- 2 * k + 3 - D
    for (c in 1:k) cells[[as.character(c + 2)]] <- 100 * combined_mean(class_indicator(ds, c), ds, j)
    for (c in 1:(k - D)) {
      ind <- if (D == 1) cum_indicator(ds, c) else class_indicator(ds, c)
      p <- combined_mean(ind, ds, j)
      cells[[as.character(k + 2 + c)]] <- 100 * p
      h <- half_width(Ve, phi, ne, p); if (!is.na(h)) cells[[as.character(S + c)]] <- 100 * h
    }
  }
  cells
}

multi_case <- function(name, k, nR, n, dropped, L, marked) {
  sym <- if (L == 3) sym_three else sym_seven
  columns <- if (L == 3) three_columns else seven_columns
  cube <- make_cube(k, nR, n)
  d <- long_data(k, nR, n, cube)
  d$A <- multi_level(d, L)
  cs <- list(name = name, k = k, nR = nR, n = n, dropped = dropped, cube = cube, marked = marked,
             symbols = sym, levels = columns)
  cs$Ve1 <- round(runif(1, 0.5, 4), 3); cs$phi1 <- sample(2:20, 1)
  cs$Ve2 <- round(runif(1, 0.5, 4), 3); cs$phi2 <- sample(2:20, 1)
  cc <- if (k >= 3) k - 1 else 1
  # 3 levels: the design's 2 degrees of freedom; 7 levels: the per-level rule's 4 (the
  # design's 6 would be L - 1).
  e <- if (L == 3) L - 1 else 8 / 2 - 1 + 1
  n1 <- if (L == 3) 4 else 2  # the runs at level 1 of a component column
  all <- rep(TRUE, nrow(d))
  mean_line <- function() line_text("MEAN", row_cells(cs, d, all, 0, 0, FALSE))
  lines <- c()
  multi <- paste0("A", if (L == 3) c("12", "13") else c("14", "17"))
  for (s in sym) {
    if (!(s %in% marked)) next
    if (s %in% multi) {
      for (j in 1:L)
        lines <- c(lines, line_text(paste0("A", j), multi_cells(cs, d, all, j, cs$Ve1, cs$phi1, n1 * n * nR), e * cc))
      lines <- c(lines, mean_line())
    } else {
      col <- which(sym == s)
      for (j in 1:2)
        lines <- c(lines, line_text(paste0(s, j), row_cells(cs, d, d[[paste0("c", col)]] == j, cs$Ve1, cs$phi1, TRUE), cc))
      lines <- c(lines, mean_line())
    }
  }
  if (nR > 1 && "R" %in% marked) {
    for (q in 1:nR)
      lines <- c(lines, line_text(paste0("R", q), row_cells(cs, d, d$R == q, cs$Ve2, cs$phi2, TRUE), (nR - 1) * cc))
    lines <- c(lines, mean_line())
  }
  if (nR > 1) for (s in sym) {
    if (!(paste0("R", s) %in% marked)) next
    if (s %in% multi) {
      for (q in 1:nR) for (j in 1:L)
        lines <- c(lines, line_text(paste0("R", q, "A", j), multi_cells(cs, d, d$R == q, j, cs$Ve2, cs$phi2, n1 * n),
                                    e * cc * (nR - 1)))
    } else {
      col <- which(sym == s)
      for (q in 1:nR) for (j in 1:2) {
        cells <- row_cells(cs, d, d$R == q & d[[paste0("c", col)]] == j, cs$Ve2, cs$phi2, TRUE)
        if (k >= 3) cells[["1"]] <- cells[["3"]]
        lines <- c(lines, line_text(paste0("R", q, s, j), cells, (nR - 1) * cc))
      }
    }
    lines <- c(lines, mean_line())
  }
  cs$lines <- lines
  cs$back <- character(0)
  cs$backlines <- character(0)
  cs
}

cases[[length(cases) + 1]] <- multi_case("measured_three_R1", 1, 1, 2, 0, 3, c("A12", "B", "C"))
cases[[length(cases) + 1]] <- multi_case("measured_three_R3", 1, 3, 1, 0, 3, c("A13", "B", "R", "RA12", "RB"))
cases[[length(cases) + 1]] <- multi_case("twoclass_three_R1", 2, 1, 10, 0, 3, c("A12", "B"))
cases[[length(cases) + 1]] <- multi_case("classes3_three_R2", 3, 2, 20, 1, 3, c("A13", "B", "R", "RA13"))
cases[[length(cases) + 1]] <- multi_case("measured_seven_R1", 1, 1, 3, 0, 7, c("A14", "B", "C"))
cases[[length(cases) + 1]] <- multi_case("measured_seven_R2", 1, 2, 2, 0, 7, c("A17", "B", "R", "RA14"))
cases[[length(cases) + 1]] <- multi_case("classes3_seven_R1", 3, 1, 20, 0, 7, c("A14", "C"))

dir.create(dirname(out), showWarnings = FALSE, recursive = TRUE)
con <- file(out, "w")
writeLines("# Generated by tools/levels_reference.R from R (tapply, table, qf); do not edit.", con)
for (cs in cases) write_case(con, cs)
close(con)
cat(sprintf("%d cases written to %s\n", length(cases), out))
