# The long CSV file of an array study with a classified characteristic read as an R user reads
# it (read.csv, the names kept as written) and its classified rows turned back to one row a
# run with xtabs(value ~ run + class), the classes in the order given. Prints the columns'
# names; how many rows hold a repetition and no class, and how many a class and no repetition; then
# a line a run of the classified characteristic: its amounts in the classes.
#   Rscript longclasses.R FILE CHARACTERISTIC CLASS...
args <- commandArgs(trailingOnly = TRUE)
d <- read.csv(args[1], fileEncoding = "UTF-8-BOM", check.names = FALSE)
name <- args[2]
classes <- args[-(1:2)]
cat("columns", names(d), "\n")
repeated <- !is.na(d$repetition)
classed <- !is.na(d$class) & d$class != ""
cat("repeats", sum(repeated & !classed), "\n")
cat("classes", sum(classed & !repeated), "\n")
k <- d[d$characteristic == name, ]
k$class <- factor(k$class, levels = classes)
w <- xtabs(value ~ run + class, data = k)
for (r in rownames(w)) cat("run", r, w[r, ], "\n")
